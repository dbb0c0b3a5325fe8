#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/fakes/FakeAds.h"
#include "platform/ui/Text.h"
#include "scenes/GameRegistry.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "tests/support/Harness.h"
#include "tests/support/SceneLookup.h"

namespace {

// Offline, the hub's "Coba juga" card plays the built-in catalogue for a few turns of its
// rotation: it shows games, and never one of the cards right above it.
TEST(CrossPromoHubTest, TheCardNeverPromotesAGameOfTheHub) {
    Harness harness{0.05f};
    FakeAds ads;
    Service<AdsService>::Install(&ads);
    harness.engine.scenes().SetSceneList(BuildSceneList());
    ASSERT_TRUE(harness.engine.LoadScene(SceneIndex::kHub));
    std::set<std::string> hubGames;
    for (const GameEntry& game : RegisteredGames()) hubGames.insert(game.caption);
    std::set<std::string> shown;
    for (int frame = 0; frame < 100 * 20; ++frame) {
        harness.backend.RunFrame();
        if (!Shown("NativeAdsPanel")) continue;
        const std::string name = TextUnder("NativeAdsPanel", "GameName");
        EXPECT_EQ(hubGames.count(name), 0u) << "the card promotes " << name;
        shown.insert(name);
    }
    EXPECT_GE(shown.size(), 2u) << "the card turns to other games";
    Service<AdsService>::Install(nullptr);
}

}  // namespace
