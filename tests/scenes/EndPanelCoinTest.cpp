#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "games/bakiak/LevelManager.h"
#include "games/bakiak/scene/BakiakGame.h"
#include "games/balapkarung/LevelManager.h"
#include "games/balapkarung/scene/BalapKarungGame.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Service.h"
#include "platform/fakes/FakeAds.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneList.h"
#include "tests/support/Harness.h"
#include "tests/support/InterfaceLayout.h"
#include "tests/support/SceneLookup.h"

namespace {

class EndPanelCoinTest : public ::testing::Test {
protected:
    EndPanelCoinTest() {
        Service<AdsService>::Install(&ads);
        harness.engine.scenes().SetSceneList(BuildSceneList());
    }
    ~EndPanelCoinTest() override { Service<AdsService>::Install(nullptr); }

    // Opens the runner's scene, lets it end a level won with `coins` coins taken, and waits
    // for its win panel.
    template <class Level>
    void WinWithCoins(int scene, int coins) {
        ASSERT_TRUE(harness.engine.LoadScene(scene));
        harness.backend.RunFrame();
        auto* level = FindObjectOfType<Level>();
        ASSERT_NE(level, nullptr);
        level->CollectedCoin = coins;
        level->SetWin();
        ASSERT_TRUE(harness.RunUntil([] { return Shown("WinMenu"); }, 5.0f));
        harness.backend.RunFrame();
    }

    // Reads the coins' row of the win panel as drawn: one coin, then the count, the coin over
    // none of the row's drawn text and close enough before it to be read with it.
    void ExpectOneCoinBeforeTheCount(const std::string& count) {
        Transform* row = FindAnywhere("CollectedCoinLabelRow", FindAnywhere("WinMenu"));
        ASSERT_NE(row, nullptr);
        Transform* coinPicture = row->Find("Coin");
        ASSERT_NE(coinPicture, nullptr);
        const Rect coin = coinPicture->gameObject()->GetComponent<RectTransform>()->ScreenRect();
        std::string drawn;
        float countLeft = coin.xMax() + 1000.0f;
        for (const InterfaceLayout::Element& e : InterfaceLayout::VisibleElements()) {
            if (!e.transform->IsChildOf(row) || e.interactive) continue;
            const std::string text = e.transform->gameObject()->GetComponent<Text>()->text();
            if (text.find_first_of("0123456789") == std::string::npos) continue;
            drawn += text;
            EXPECT_FALSE(e.ink.Overlaps(coin)) << "the coin lies over \"" << text << "\"";
            countLeft = std::min(countLeft, e.ink.xMin());
        }
        EXPECT_EQ(drawn.find('$'), std::string::npos) << "the dollar sign is drawn: " << drawn;
        EXPECT_NE(drawn.find(count), std::string::npos) << "drawn: \"" << drawn << "\"";
        EXPECT_GE(countLeft, coin.xMax() - 0.5f);
        EXPECT_LE(countLeft - coin.xMax(), coin.width) << "the coin stands far from its count";
    }

    Harness harness{1.0f / 60.0f};
    FakeAds ads;
};

// Bakiak's panel writes "$15" and Balap Karung's "15 Coin"; on every screen the player reads
// the coin picture and 15, the coin covering no digit.
TEST_F(EndPanelCoinTest, TheWinPanelsShowOneCoinBeforeTheCount) {
    for (const InterfaceLayout::ScreenSize& size : InterfaceLayout::kScreens) {
        SCOPED_TRACE(InterfaceLayout::Name(size));
        Screen::SetSize(size.width, size.height);
        WinWithCoins<Tavoro::Bakiak::LevelManager>(BakiakGame().sceneIndex, 15);
        EXPECT_EQ(TextUnder("WinMenu", "CollectedCoinLabel"), "$15");
        ExpectOneCoinBeforeTheCount("15");
        WinWithCoins<Tavoro::BalapKarung::LevelManager>(BalapKarungGame().sceneIndex, 15);
        EXPECT_EQ(TextUnder("WinMenu", "CollectedCoinLabel"), "15 Coin");
        ExpectOneCoinBeforeTheCount("15 Coin");
    }
}

}  // namespace
