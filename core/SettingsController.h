#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameData;
class Transform;

// The settings buttons every game scene carries: the sound and vibration switches, rating the
// game, back to the hub and the leaderboards. It also makes the scene's shared save record when
// the game's level controller starts. Each game names its own controller after this one.
class SettingsController : public Component {
public:
    std::shared_ptr<GameData> Data;
    Ref<Transform> SoundToggle;
    Ref<Transform> VibrateToggle;
    std::string RateURL;

    // Makes a fresh shared record loaded from the store; sets up the switch pictures once.
    void Initialize();
    void ToggleSound();
    void ToggleVibrate();
    void Rate();
    void Home();

protected:
    struct Options {
        // The scene's background music mutes and unmutes with the sound switch.
        bool musicFollowsSound = false;
    };
    explicit SettingsController(Options options) : options_(options) {}

    // Signs in if need be and shows the leaderboards; games without leaderboards keep it hidden.
    void Leaderboard();

private:
    Options options_;
    bool Initialized = false;
};
