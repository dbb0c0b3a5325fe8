/*
 * Loads the Bakiak scene, has its level manager show a score one unit above the main player, and
 * checks the contrast of the drawn text after the next frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/bakiak/LevelManager.h"
#include "games/bakiak/Player.h"
#include "games/bakiak/scene/BakiakGame.h"
#include "platform/engine/Service.h"
#include "platform/engine/Transform.h"
#include "platform/fakes/FakeAds.h"
#include "scenes/SceneList.h"
#include "tests/support/Harness.h"
#include "tests/support/InterfaceLayout.h"

namespace {

// The score a person brings floats up over the road: its "+5" reads over whatever the world
// shows behind it, from the moment it appears.
TEST(FlyingScoreTest, TheScoreAPersonBringsReadsOverTheWorld) {
    Harness harness{1.0f / 60.0f};
    FakeAds ads;
    Service<AdsService>::Install(&ads);
    harness.engine.scenes().SetSceneList(BuildSceneList());
    ASSERT_TRUE(harness.engine.LoadScene(BakiakGame().sceneIndex));
    harness.backend.RunFrame();
    auto* level = FindObjectOfType<Tavoro::Bakiak::LevelManager>();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->MainPlayer);
    level->CollectScore(5, level->MainPlayer->transform()->position() + Vector3(0, 1, 0));
    harness.backend.RunFrame();
    std::vector<InterfaceLayout::Element> scores;
    for (const InterfaceLayout::Element& e : InterfaceLayout::VisibleElements()) {
        if (e.path.ends_with("ScoreCollect")) scores.push_back(e);
    }
    // Exactly one score must be found before the contrast check, since an empty list would yield
    // no problems and pass without measuring anything.
    ASSERT_EQ(scores.size(), 1u) << "the score is on the screen";
    std::vector<std::string> problems;
    InterfaceLayout::CheckContrast(scores, problems);
    EXPECT_TRUE(problems.empty()) << InterfaceLayout::Describe(problems);
    // The service was given a pointer to the local ads, so it is cleared before that object goes
    // out of scope.
    Service<AdsService>::Install(nullptr);
}

}  // namespace
