#include "tests/support/BakiakTestScene.h"

#include "games/bakiak/scene/BakiakScene.h"
#include "platform/engine/World.h"

namespace Tavoro::Bakiak {

LevelData PlainLevel(const std::string& name, float finishZ) {
    LevelData level;
    level.name = name;
    level.road = {{-10.0f, finishZ + 30.0f}};
    level.finishZ = finishZ;
    level.route = {{0.0f, 0.0f}, {0.0f, finishZ}};
    return level;
}

LevelSet StaticOnly(std::vector<LevelData> levels) {
    LevelSet set;
    set.staticLevels = std::move(levels);
    set.repeatableLevels = {PlainLevel("R0", 40.0f), PlainLevel("R1", 40.0f)};
    return set;
}

void BakiakSceneTest::Load(const LevelSet& levels) {
    if (!firstPlay) StoreRecord([](GameData& d) { d.BakiakTutorial = true; });
    h.engine.scenes().SetSceneList({{"Bakiak", [levels] { BuildBakiakScene(levels); }}});
    ASSERT_TRUE(h.engine.LoadScene(0));
    ASSERT_NE(Level(), nullptr);
    ASSERT_NE(Line(), nullptr);
}

LevelManager* BakiakSceneTest::Level() const {
    return FindObjectOfType<LevelManager>();
}

Player* BakiakSceneTest::Line() const {
    LevelManager* level = Level();
    return level ? level->MainPlayer.Get() : nullptr;
}

Vector2 BakiakSceneTest::StartRun() {
    const Vector2 at = ScreenCentreOf("PlayArea");
    Press(at);
    h.backend.RunFrame();
    return at;
}

}  // namespace Tavoro::Bakiak
