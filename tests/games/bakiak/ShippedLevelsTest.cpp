#include <string>
#include <vector>

#include "platform/engine/Screen.h"
#include "scenes/bakiak/BakiakLevelTemplate.h"
#include "tests/games/bakiak/BakiakTestScene.h"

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

TEST_F(ShippedLevelsTest, ACarefulPlayerWinsEveryLevel) {
    const LevelSet shipped = LoadLevelSet(LevelFolder()).levels;
    std::vector<LevelData> all = shipped.staticLevels;
    all.insert(all.end(), shipped.repeatableLevels.begin(), shipped.repeatableLevels.end());
    ASSERT_FALSE(all.empty());
    Load(shipped);
    Data().BakiakTutorial = true;
    for (const LevelData& level : all) {
        SCOPED_TRACE(level.name);
        Level()->DebugLevel = MakeLevelTemplate(level, shipped.roadWidth);
        Level()->Restart(false);
        FollowRoute(level);
        EXPECT_TRUE(Shown("WinMenu"));
        EXPECT_FALSE(Line()->GetBodies().empty());
        Release(pointer);
        h.backend.RunFrame();
    }
}

}  // namespace
}  // namespace Tavoro::Bakiak
