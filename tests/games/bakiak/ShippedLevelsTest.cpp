#include <string>
#include <vector>

#include "games/bakiak/RoutePlanner.h"
#include "games/bakiak/scene/BakiakLevelTemplate.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "tests/support/BakiakTestScene.h"

namespace Tavoro::Bakiak {
namespace {

// Where the route wants the line to be at z: straight between its points.
float RouteX(const std::vector<LevelSpot>& route, float z) {
    if (z <= route.front().z) return route.front().x;
    for (std::size_t i = 1; i < route.size(); ++i) {
        if (z <= route[i].z) {
            const LevelSpot& a = route[i - 1];
            const LevelSpot& b = route[i];
            return a.x + (b.x - a.x) * (z - a.z) / (b.z - a.z);
        }
    }
    return route.back().x;
}

class ShippedLevelsTest : public BakiakSceneTest {
protected:
    // Holds the pointer down and drags so the line keeps to the level's route, as a careful
    // player would, until an end panel shows.
    void FollowRoute(const LevelData& level) {
        const Vector2 start = StartRun();
        const float width = static_cast<float>(Screen::width());
        const int frames = static_cast<int>((*level.finishZ / 5.0f + 8.0f) / 0.02f);
        for (int i = 0; i < frames && !Shown("WinMenu") && !Shown("GameOverMenu"); ++i) {
            // The collider's front runs one unit ahead of the line's origin.
            const float z = Line()->transform()->position().z + 1.0f;
            Move({start.x + RouteX(level.route, z) / Player::kRoadWidth * width, start.y});
            h.backend.RunFrame();
        }
    }
};

// The whole level as a player would see it from the start line.
RoadView WholeRoad(const LevelData& level) {
    RoadView view;
    for (const LevelSpot& p : level.waitingPeople) view.people.push_back({p.x, p.z});
    for (const LevelSpot& c : level.coins) view.coins.push_back({c.x, c.z});
    for (const LevelObstacle& o : level.obstacles) {
        view.blocks.push_back({o.x, o.z, o.width / 2, o.count});
    }
    view.front = 1.0f;
    return view;
}

// What the careful player's run of one level came to.
struct RouteResult {
    std::string level;
    std::size_t survivors = 0;
    double seconds = 0.0;
};

// Every level can be won by keeping to its route, the route is a perfect run (no way over the
// road keeps more people), and the routes make a difficulty curve: the people left at the
// finish fall level by level, strictly over the static levels, and every level takes 20 to 60
// seconds of play.
TEST_F(ShippedLevelsTest, ACarefulPlayerWinsEveryLevelAndTheCurveFalls) {
    const LevelSet shipped = LoadLevelSet(LevelFolder()).levels;
    std::vector<LevelData> all = shipped.staticLevels;
    all.insert(all.end(), shipped.repeatableLevels.begin(), shipped.repeatableLevels.end());
    ASSERT_FALSE(all.empty());
    Load(shipped);
    Data().BakiakTutorial = true;
    std::vector<RouteResult> results;
    RoutePlanner planner;
    for (const LevelData& level : all) {
        SCOPED_TRACE(level.name);
        Level()->DebugLevel = MakeLevelTemplate(level, shipped.roadWidth);
        Level()->Restart(false);
        const double start = Time::timeAsDouble();
        FollowRoute(level);
        EXPECT_TRUE(Shown("WinMenu"));
        EXPECT_FALSE(Line()->GetBodies().empty());
        // The end sequence waits two seconds before its panel.
        results.push_back(
            {level.name, Line()->GetBodies().size(), Time::timeAsDouble() - start - 2.0});
        // The run ends where the line's front meets the finish volume.
        const RoutePlanner::Plan best = planner.Best(WholeRoad(level), *level.finishZ - 1.25f);
        EXPECT_EQ(results.back().survivors, static_cast<std::size_t>(best.people));
        Release(pointer);
        h.backend.RunFrame();
    }
    for (std::size_t i = 0; i < results.size(); ++i) {
        const RouteResult& r = results[i];
        EXPECT_GE(r.seconds, 20.0) << r.level;
        EXPECT_LE(r.seconds, 60.0) << r.level;
        if (i == 0) continue;
        const RouteResult& before = results[i - 1];
        if (i < shipped.staticLevels.size()) {
            EXPECT_LT(r.survivors, before.survivors) << r.level;
        } else {
            EXPECT_LE(r.survivors, before.survivors) << r.level;
        }
    }
}

}  // namespace
}  // namespace Tavoro::Bakiak
