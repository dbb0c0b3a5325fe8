#pragma once

#include <string>

#include "core/AutoplayBot.h"

class RunnerLevelManager;

// What the runners' bots do alike, as a person would: on an end panel the finger lifts, the
// level end is reported once and, after a look at the panel, "Next level" or "Retry" is
// pressed; the tutorial is closed as soon as it shows. Everything else is the game's own play.
class RunnerBot : public AutoplayBot {
public:
    using AutoplayBot::AutoplayBot;

    void BeforeFrame() final;
    int levelsWon() const override { return won_; }
    int levelsLost() const override { return lost_; }

protected:
    // The scene's level controller, or null outside the game.
    virtual RunnerLevelManager* Level() const = 0;
    // The log line of a level that has just ended.
    virtual std::string LevelEndLine(bool won) const = 0;
    // This frame's play while neither an end panel nor the tutorial shows.
    virtual void Play() = 0;

private:
    void HandleEndPanel(bool won);

    bool endReported_ = false;
    int panelWait_ = 0;
    int won_ = 0;
    int lost_ = 0;
};
