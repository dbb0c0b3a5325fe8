#pragma once

#include "platform/engine/Component.h"

// Tells the player, on screen, that progress could not be saved (GameData::kUnsavedNotice):
// once, the first time a save fails since the store opened, in whatever scene that happens.
// The notice stands over the top of the screen for kShowSeconds of real time, taking no press,
// and fades (a Toast). Every scene carries one; it builds nothing until it has something to
// say.
class UnsavedNotice : public Component {
public:
    static constexpr float kShowSeconds = 6.0f;

    void Update() override;

private:
    void Show();

    bool shown_ = false;
};
