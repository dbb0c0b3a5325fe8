#pragma once

#include <string>
#include <vector>

#include "games/bakiak/RoutePlanner.h"
#include "presentation/RunnerBot.h"

class GameObject;

namespace Tavoro::Bakiak {

class LevelManager;
class MainObstacle;
class Player;

// Plays Bakiak the way a person would: it looks at the scene to decide, and acts through the
// pointer alone. It makes the first touch, thinks the road ahead through (who waits where,
// which blocks cost what, which lanes the blocks close) and drags the line along the best way
// it finds, and presses the next-level and retry controls on the end panels. Each level end
// is written to the log as one line.
class BakiakBot : public RunnerBot {
public:
    using RunnerBot::RunnerBot;

protected:
    RunnerLevelManager* Level() const override;
    std::string LevelEndLine(bool won) const override;
    void Play() override;

private:
    // A person thinks a few ways through, not every one: fewer than the content checks keep,
    // and still enough to find the best way on every shipped level.
    static constexpr std::size_t kBeam = 40;

    void Steer(const Player& player);
    float ChooseLane(const Player& player);
    // Reads the people, coins and blocks on the road, and the line, once a frame.
    void LookAtRoad(const Player& player);

    // Kept from frame to frame for their room, so a frame of play allocates nothing.
    std::vector<GameObject*> found_;
    std::vector<MainObstacle*> blocks_;
    RoadView view_;
    RoutePlanner planner_{kBeam};
    std::vector<RoadView::Spot> route_;
    bool planAgain_ = true;
    float plannedAt_ = 0.0f;  // the line's front when the plan was made
    float anchorLineX_ = 0.0f;
};

}  // namespace Tavoro::Bakiak
