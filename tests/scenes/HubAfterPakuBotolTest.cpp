#include <gtest/gtest.h>

#include <functional>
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

}  // namespace
