/*
 * Builds small levels for the tests and hands them to the shared runner fixture together with the
 * Bakiak scene's builder and its tutorial field.
 */
#include "tests/support/BakiakTestScene.h"

#include "games/bakiak/scene/BakiakScene.h"

namespace Tavoro::Bakiak {

LevelData PlainLevel(const std::string& name, float finishZ) {
    LevelData level;
    level.name = name;
    // With finishZ 50 the road runs from -10 to 80, past both ends of the route.
    level.road = {{-10.0f, finishZ + 30.0f}};
    level.finishZ = finishZ;
    level.route = {{0.0f, 0.0f}, {0.0f, finishZ}};
    return level;
}

LevelSet StaticOnly(std::vector<LevelData> levels) {
    return StaticLevelsFirst(std::move(levels), PlainLevel);
}

void BakiakSceneTest::Load(const LevelSet& levels) {
    LoadRunner("Bakiak", BuildBakiakScene, levels, &GameData::BakiakTutorial);
}

}  // namespace Tavoro::Bakiak
