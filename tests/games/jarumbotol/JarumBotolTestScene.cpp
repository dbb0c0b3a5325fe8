/*
 * Drives the scene for the tests: it installs the fake ads, builds and loads the scene, and plays
 * it through pointer input and frames. Load comes first, since the other helpers look up the live
 * objects it creates. A match then goes from StartMatch through drops to FinishMatch, and
 * PlayAgain starts the next from the end panel.
 */
#include "tests/games/jarumbotol/JarumBotolTestScene.h"

#include <cmath>

#include "core/AutoplayBot.h"
#include "games/jarumbotol/scene/JarumBotolScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

namespace Tavoro::JarumBotol {

namespace {
// Over half of one frame's swing step at the starting speed on the test's screen, so every pass
// has a frame that meets it.
constexpr float kAimTolerance = 0.15f;
}  // namespace

JarumBotolSceneTest::JarumBotolSceneTest() : h(kFrameTime) {
    Service<AdsService>::Install(&ads);
}

JarumBotolSceneTest::~JarumBotolSceneTest() {
    // Runs before the members are destroyed, so the service does not keep a pointer to a dead
    // fake.
    Service<AdsService>::Install(nullptr);
}

void JarumBotolSceneTest::Load(int opponents, const Stage::OpponentMaker& addOpponent) {
    // The builder captures its arguments by value, so the scene can be built again after this call
    // has returned.
    h.engine.scenes().SetSceneList(
        {{"JarumBotol", [=] { BuildJarumBotolScene(opponents, addOpponent); }}});
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(h.engine.LoadScene(0));
    ASSERT_NE(Level(), nullptr);
    ASSERT_NE(Me(), nullptr);
    RunFrame();
}

LevelManager* JarumBotolSceneTest::Level() const {
    return FindObjectOfType<LevelManager>();
}

Player* JarumBotolSceneTest::Me() const {
    return FindObjectOfType<Player>();
}

std::vector<AI*> JarumBotolSceneTest::Opponents() const {
    return FindObjectsOfType<AI>();
}

void JarumBotolSceneTest::TapGround() {
    const Vector2 at = OpenGround();
    h.backend.Press(at);
    h.backend.Release(at);
    RunFrame();
}

void JarumBotolSceneTest::Tap(std::string_view element) {
    const Vector2 at = ScreenCentreOf(element);
    h.backend.Tap(at);
}

void JarumBotolSceneTest::StartMatch() {
    ASSERT_TRUE(Shown("MainMenu"));
    TapGround();
    ASSERT_TRUE(Me()->IsPlaying);
}

float JarumBotolSceneTest::NailOffset() const {
    return Me()->Nail->position().x - Me()->Bottle->position().x;
}

void JarumBotolSceneTest::DropAt(float offset) {
    // A tap is handled after the frame's swing step, so it aims one step ahead.
    float last = NailOffset();
    const bool arrived = RunUntil(
        [&] {
            const float now = NailOffset();
            // Carries the last step forward: from 1.0 to 0.8 gives 0.6 next. A nail that has not
            // moved since the last check gives next equal to now and is not accepted.
            const float next = 2.0f * now - last;
            last = now;
            return Me()->Moving && now != next && std::fabs(next - offset) < kAimTolerance;
        },
        5.0f);
    ASSERT_TRUE(arrived);
    TapGround();
    ASSERT_TRUE(Me()->IsDropping());
}

bool JarumBotolSceneTest::FinishMatch(float seconds) {
    // Either panel ends the wait, so a caller that cares about the result must check which one is
    // up.
    return RunUntil([&] { return Shown("WinMenu") || Shown("GameOverMenu"); }, seconds);
}

void JarumBotolSceneTest::PlayAgain() {
    Tap("ReplayButton");
    ASSERT_TRUE(Shown("MainMenu"));
    StartMatch();
}

std::string JarumBotolSceneTest::Clock() const {
    return TextUnder("InGameMenu", "CountdownLabel");
}

}  // namespace Tavoro::JarumBotol
