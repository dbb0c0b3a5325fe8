#pragma once

#include <string>

#include "games/balapkarung/HopPlanner.h"
#include "platform/engine/Ref.h"
#include "presentation/RunnerBot.h"

class GameObject;

namespace Tavoro::BalapKarung {

class LevelManager;
class Player;

// Plays Balap Karung the way a person would, through the pointer alone: the first touch on
// open ground starts the race and is held, and from then on the finger drags left and right
// to lean the racer, each hop's lean chosen by looking at the course ahead. It closes the
// tutorial, gives up a race that makes no headway, and presses "Next level" or "Retry" on the
// end panels. Each level end is one log line:
//   "balapkarung level 3: won, 1st, 4 coins, score 312, best 312"
class BalapKarungBot : public RunnerBot {
public:
    using RunnerBot::RunnerBot;

protected:
    RunnerLevelManager* Level() const override;
    std::string LevelEndLine(bool won) const override;
    void Play() override;

private:
    void StartRace(const Player& racer);
    void Race(LevelManager& level, const Player& racer);
    void SurveyCourse(LevelManager& level, const Player& racer);
    void LeanTo(float lean);
    bool MakesNoHeadway(const Player& racer);

    HopPlanner planner_;
    Ref<GameObject> surveyedLevel_;
    float anchorLean_ = 0.0f;
    float plannedLean_ = 0.0f;
    int planAge_ = 0;
    Ref<GameObject> watchedRacer_;
    float farthestZ_ = 0.0f;
    float secondsWithoutHeadway_ = 0.0f;
};

}  // namespace Tavoro::BalapKarung
