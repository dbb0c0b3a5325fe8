#pragma once

#include <string>

#include "presentation/RunnerBot.h"

namespace Tavoro::Bakiak {

class LevelManager;
class Player;

// Plays Bakiak the way a person would: it looks at the scene to decide, and acts through the
// pointer alone. It makes the first touch, drags the line toward waiting people and coins and
// away from counter obstacles it cannot afford, and presses the next-level and retry controls
// on the end panels. Each level end is written to the log as one line.
class BakiakBot : public RunnerBot {
public:
    using RunnerBot::RunnerBot;

protected:
    RunnerLevelManager* Level() const override;
    std::string LevelEndLine(bool won) const override;
    void Play() override;

private:
    void StartRun();
    void Steer(const Player& player);
    float ChooseLane(const Player& player) const;

    float anchorLineX_ = 0.0f;
};

}  // namespace Tavoro::Bakiak
