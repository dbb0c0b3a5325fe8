#pragma once

#include "core/AutoplayBot.h"

namespace Tavoro::JarumBotol {

class LevelManager;
class Player;

// Plays Paku Botol the way a person would, through the pointer alone. It starts each match
// with a tap on open ground, watches its own nail swing and taps so that the nail drops over
// the bottle, allowing itself a person's reaction time between seeing and tapping, and presses
// the replay control on the end panels. Each match end is written to the log as one line.
class JarumBotolBot : public AutoplayBot {
public:
    // Between seeing and tapping.
    static constexpr float kReactionSeconds = 0.15f;
    // It taps only when it expects the nail this close to the bottle's middle, well inside the
    // half unit a hit allows.
    static constexpr float kAimReach = 0.3f;

    using AutoplayBot::AutoplayBot;

    void BeforeFrame() override;
    int levelsWon() const override { return won_; }
    int levelsLost() const override { return lost_; }

private:
    // The nail's sideways position for a swing phase, read off what the bot has seen: the
    // nail follows the arrow, so it is a straight line of the phase.
    struct SwingMap {
        float moveTime = 0.0f;
        float nailX = 0.0f;
        bool seen = false;
    };

    void HandleEndPanels(const LevelManager& level);
    void ReportMatchEnd(bool won);
    void StartMatch(const LevelManager& level);
    void Aim(const Player& player);
    void Observe(const Player& player);
    // Where the nail will be after steps more swing steps, or false while the bot has not
    // seen enough of the swing to tell.
    bool PredictNailX(const Player& player, int steps, float& x) const;
    int ReactionFrames() const;
    // A tap on open ground, pressed and released together.
    void Tap();
    void PressButton(const char* name);

    bool releasePending_ = false;
    Vector2 releaseAt_;
    SwingMap recent_;
    SwingMap earlier_;
    float lastMoveTime_ = 0.0f;
    float direction_ = 0.0f;
    int watchedFrames_ = 0;
    int tapIn_ = -1;  // frames until the planned tap; -1 when none is planned
    int menuWait_ = 0;
    int panelWait_ = 0;
    bool endReported_ = false;
    int matches_ = 0;
    int won_ = 0;
    int lost_ = 0;
};

}  // namespace Tavoro::JarumBotol
