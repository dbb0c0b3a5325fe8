#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Service.h"
#include "platform/engine/Transform.h"
#include "platform/fakes/FakeAds.h"
#include "platform/storage/ContentFolder.h"
#include "platform/ui/Text.h"
#include "scenes/GameRegistry.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "services/AdsJsonData.h"
#include "services/CPManager.h"
#include "tests/support/Harness.h"
#include "tests/support/InterfaceLayout.h"
#include "tests/support/SceneLookup.h"

namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Offline, the hub's "Coba juga" card plays the built-in catalogue for a few turns of its
// rotation: it shows games, and never one of the cards right above it.
TEST(CrossPromoHubTest, TheCardNeverPromotesAGameOfTheHub) {
    Harness harness{0.05f};
    FakeAds ads;
    Service<AdsService>::Install(&ads);
    harness.engine.scenes().SetSceneList(BuildSceneList());
    ASSERT_TRUE(harness.engine.LoadScene(SceneIndex::kHub));
    // The manager copies the built-in clips on a thread of its own at its start, and the card
    // waits for them; these frames run far faster than the copy's disk, so the test waits too.
    harness.backend.RunFrame();
    auto* manager = FindObjectOfType<CPManager>();
    ASSERT_NE(manager, nullptr);
    manager->clipCopier().Wait();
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

// Every game of the built-in catalogue fits the card's name label beside "Coba juga", on every
// screen.
TEST(CrossPromoHubTest, EveryPromotedNameFitsTheCard) {
    Harness harness;
    FakeAds ads;
    Service<AdsService>::Install(&ads);
    harness.engine.scenes().SetSceneList(BuildSceneList());
    const std::optional<AdsJsonData> catalogue =
        ReadAdsJsonData(ReadFile(ContentPath("promo/catalogue.json")), "promo/catalogue.json")
            .value;
    ASSERT_TRUE(catalogue);
    for (const InterfaceLayout::ScreenSize& size : InterfaceLayout::kScreens) {
        Screen::SetSize(size.width, size.height);
        ASSERT_TRUE(harness.engine.LoadScene(SceneIndex::kHub));
        harness.backend.RunFrame();
        Transform* panel = FindAnywhere("NativeAdsPanel");
        ASSERT_NE(panel, nullptr);
        panel->gameObject()->SetActive(true);
        for (const AdsVideoData& entry : catalogue->promote_assets) {
            panel->Find("GameName")->gameObject()->GetComponent<Text>()->SetText(entry.name);
            harness.backend.RunFrame();
            panel->gameObject()->SetActive(true);
            InterfaceLayout::ExpectClear("the card promoting " + entry.name);
        }
    }
    Service<AdsService>::Install(nullptr);
}

}  // namespace
