/*
 * Builds simple level data for the Bakiak tests and runs the scene on the harness, turning pointer
 * actions into backend input. Load has to come before anything that looks up the level, the player
 * or an element on screen. Press, Move and Release run no frame themselves, while Tap and StartRun
 * do. All of them go through pointer, the last position used.
 */
#include "tests/games/bakiak/BakiakTestScene.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/services/Service.h"
#include "scenes/bakiak/BakiakScene.h"
#include "tests/support/SceneLookup.h"

namespace Tavoro::Bakiak {

LevelData PlainLevel(const std::string& name, float finishZ) {
    LevelData level;
    level.name = name;
    // The road starts 10 before the origin and runs 30 past the finish: a finishZ of 20 gives -10
    // to 50.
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

BakiakSceneTest::BakiakSceneTest(float frameTime) : h(frameTime) {
    Service<AdsService>::Install(&ads);
}

BakiakSceneTest::~BakiakSceneTest() {
    // The service holds a pointer to the ads member, so it is cleared here, before the members are
    // destroyed.
    Service<AdsService>::Install(nullptr);
}

void BakiakSceneTest::StoreRecord(const std::function<void(GameData&)>& edit) {
    ::StoreRecord(edit);
}

GameData BakiakSceneTest::StoredRecord() {
    // The leading :: picks the free function; without it the method would call itself without end.
    return ::StoredRecord();
}

void BakiakSceneTest::Load(const LevelSet& levels) {
    // Runs after a test may have stored its own record, and the tests rely on the other fields
    // surviving this edit.
    if (!firstPlay) StoreRecord([](GameData& d) { d.BakiakTutorial = true; });
    // The builder keeps its own copy of the levels, so a later reload can build the scene after
    // the caller's set is gone.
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

void BakiakSceneTest::Press(Vector2 at) {
    pointer = at;
    h.backend.Press(at);
}

void BakiakSceneTest::Move(Vector2 to) {
    pointer = to;
    h.backend.Move(to);
}

void BakiakSceneTest::Release(Vector2 at) {
    pointer = at;
    h.backend.Release(at);
}

void BakiakSceneTest::Tap(std::string_view element) {
    // StartRun leaves the pointer held. It is released where it last was, and a frame passes so
    // that the old hold ends before the new press.
    if (Input::PointerHeld()) {
        Release(pointer);
        h.backend.RunFrame();
    }
    const Vector2 at = ScreenCentreOf(element);
    Press(at);
    // A frame between press and release lets the scene see the two separately.
    h.backend.RunFrame();
    Release(at);
    h.backend.RunFrame();
}

Vector2 BakiakSceneTest::StartRun() {
    // The returned position is where the hold began, so a test can move relative to it.
    const Vector2 at = ScreenCentreOf("PlayArea");
    Press(at);
    h.backend.RunFrame();
    return at;
}

bool BakiakSceneTest::RunUntil(const std::function<bool()>& condition, float seconds) {
    return h.RunUntil(condition, seconds);
}

int BakiakSceneTest::SoundsPlayed(std::string_view clip) const {
    return h.SoundsPlayed(clip);
}

int BakiakSceneTest::Vibrations() const {
    return h.Vibrations();
}

}  // namespace Tavoro::Bakiak
