#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "core/AutoplayBot.h"
#include "games/jarumbotol/LevelManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Service.h"
#include "platform/fakes/FakeAds.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameRegistry.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "tests/support/Harness.h"
#include "tests/support/InterfaceLayout.h"
#include "tests/support/SceneLookup.h"

namespace {

constexpr int kPakuBotolScene = 5;

class HubAfterPakuBotolTest : public ::testing::Test {
protected:
    HubAfterPakuBotolTest() {
        Service<AdsService>::Install(&ads);
        harness.engine.scenes().SetSceneList(BuildSceneList());
    }
    ~HubAfterPakuBotolTest() override { Service<AdsService>::Install(nullptr); }

    void TapCentreOf(const std::string& name, const std::string& under = {}) {
        Transform* panel = under.empty() ? nullptr : FindAnywhere(under);
        Transform* button = FindAnywhere(name, panel);
        ASSERT_NE(button, nullptr) << name << " under " << under;
        harness.backend.Tap(
            button->gameObject()->GetComponent<RectTransform>()->ScreenRect().center());
        harness.backend.RunFrame();
    }

    bool InScene(int scene) const { return SceneManager::GetActiveScene().buildIndex == scene; }

    Harness harness;
    FakeAds ads;
};

// A way home from Paku Botol: what brings up the panel, and its "Beranda" button.
struct WayHome {
    const char* what;
    std::function<void(Harness&)> reach;
    const char* panel;
    const char* button;
};

void StartMatch(Harness& harness) {
    const Vector2 ground = OpenGround();
    harness.backend.Press(ground);
    harness.backend.Release(ground);
    harness.backend.RunFrame();
}

// Whichever way the player goes home from the landscape match, the hub comes back laid out
// for the player's upright screen, in the shape it had before the match turned it: every card,
// the shop and the promotion clear of each other, on the screen and above the banner's strip.
TEST_F(HubAfterPakuBotolTest, TheHubLaysItselfOutUprightByEveryWayHome) {
    const WayHome ways[] = {
        {"the opening screen", [](Harness&) {}, "MainMenu", "HomeButton"},
        {"the pause panel",
         [this](Harness& h) {
             StartMatch(h);
             TapCentreOf("PauseButton");
         },
         "PauseMenu", "PauseHomeButton"},
        {"the end panel",
         [](Harness& h) {
             StartMatch(h);
             FindObjectOfType<Tavoro::JarumBotol::LevelManager>()->SetWin();
             EXPECT_TRUE(h.RunUntil([] { return Shown("WinMenu"); }, 5.0f));
         },
         "WinMenu", "HomeButton"},
    };
    const GameEntry* pakuBotol = GameAtScene(kPakuBotolScene);
    ASSERT_NE(pakuBotol, nullptr);
    for (const InterfaceLayout::ScreenSize& size : InterfaceLayout::kScreens) {
        for (const WayHome& way : ways) {
            SCOPED_TRACE(InterfaceLayout::Name(size) + ", home from " + way.what);
            Screen::SetSize(size.width, size.height);
            harness.engine.LoadScene(SceneIndex::kHub);
            harness.backend.RunFrame();
            TapCentreOf(HubButtonName(*pakuBotol));
            ASSERT_TRUE(InScene(kPakuBotolScene));
            harness.backend.RunFrame();
            ASSERT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
            way.reach(harness);
            ASSERT_TRUE(Shown(way.panel));
            TapCentreOf(way.button, way.panel);
            ASSERT_TRUE(InScene(SceneIndex::kHub));
            harness.backend.RunFrame();
            EXPECT_EQ(Screen::width(), size.width);
            EXPECT_EQ(Screen::height(), size.height);
            InterfaceLayout::ExpectClear("the hub");
        }
    }
}

// The rows the hub's game cards stand in: one on a wide screen, more on a tall one.
int CardRows() {
    std::set<int> rows;
    for (const GameEntry& game : RegisteredGames()) {
        Transform* card = FindAnywhere(HubButtonName(game));
        if (!card) continue;
        const Rect rect = card->gameObject()->GetComponent<RectTransform>()->ScreenRect();
        rows.insert(static_cast<int>(std::lround(rect.center().y)));
    }
    return static_cast<int>(rows.size());
}

// A phone turned while the hub is open (in a browser the page follows the phone; on the desktop a
// window dragged from wide to tall) gets the hub laid out again for its new shape.
TEST_F(HubAfterPakuBotolTest, TheHubLaysItselfOutAgainWhenTheScreenTurnsUnderIt) {
    const InterfaceLayout::ScreenSize turns[][2] = {
        {{844, 390}, {390, 844}},
        {{800, 500}, {405, 810}},
        {{405, 810}, {800, 500}},
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(InterfaceLayout::Name(turn[0]) + " turned to " +
                     InterfaceLayout::Name(turn[1]));
        Screen::SetSize(turn[0].width, turn[0].height);
        harness.engine.LoadScene(SceneIndex::kHub);
        harness.backend.RunFrame();
        InterfaceLayout::ExpectClear("the hub before the turn");
        Screen::SetSize(turn[1].width, turn[1].height);
        harness.backend.RunFrame();
        harness.backend.RunFrame();
        ASSERT_TRUE(InScene(SceneIndex::kHub));
        InterfaceLayout::ExpectClear("the hub after the turn");
        const bool wide = turn[1].width > turn[1].height;
        if (wide) {
            EXPECT_EQ(CardRows(), 1) << "a wide screen puts the cards in one row";
        } else {
            EXPECT_GT(CardRows(), 1) << "a tall screen stacks the cards";
        }
    }
}

}  // namespace
