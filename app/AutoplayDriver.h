#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/GameEntry.h"

class InputState;

// Drives --autoplay: on the hub it presses the chosen game's card as a person would, and while
// that game's scene is open it hands every frame to the game's own bot.
class AutoplayDriver {
public:
    AutoplayDriver(InputState& pointer, const GameEntry& game) : pointer_(pointer), game_(game) {}

    // Decides and queues this frame's pointer events; call before each frame.
    void BeforeFrame();

    int levelsWon() const { return bot_ ? bot_->levelsWon() : 0; }
    int levelsLost() const { return bot_ ? bot_->levelsLost() : 0; }
    const std::vector<std::string>& reports() const;

private:
    InputState& pointer_;
    const GameEntry& game_;
    std::unique_ptr<AutoplayBot> bot_;
    int hubFrames_ = 0;
};
