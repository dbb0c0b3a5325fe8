#include "platform/engine/Screen.h"
#include "tests/games/balapkarung/BalapKarungTestScene.h"
#include "tests/support/InterfaceLayout.h"

namespace Tavoro::BalapKarung {
namespace {

class LayoutTest : public BalapKarungSceneTest {
protected:
    void Open(const InterfaceLayout::ScreenSize& size) {
        Screen::SetSize(size.width, size.height);
        StoreRecord([](GameData& d) { d.BalapKarungTutorial = false; });
        Load(StaticOnly({PlainLevel("Layout", 30.0f)}));
        h.backend.RunFrame();
    }
};

// Every panel of the sack race, on every screen: the opening screen, the tutorial, the bar in
// play with the give-up control, the pause panel and both end panels, each clear of the
// others' controls and texts and of the banner's strip.
TEST_F(LayoutTest, EveryPanelHoldsOnEveryScreen) {
    firstPlay = true;  // each screen opens on a first play, so the tutorial shows
    for (const InterfaceLayout::ScreenSize& size : InterfaceLayout::kScreens) {
        SCOPED_TRACE(InterfaceLayout::Name(size));
        Open(size);
        InterfaceLayout::ExpectClear("opening screen");
        StartRace();
        ASSERT_TRUE(RunUntil([&] { return Shown("TutorialMenu"); }, 2.0f));
        InterfaceLayout::ExpectClear("tutorial");
        Tap("TutorialCloseButton");
        RunSeconds(0.5f);
        ASSERT_TRUE(Shown("GiveUpButton"));
        InterfaceLayout::ExpectClear("in play");
        Tap("PauseButton");
        InterfaceLayout::ExpectClear("pause panel");
        Tap("ResumeButton");
        Tap("GiveUpButton");
        ASSERT_TRUE(RunUntil([&] { return Shown("GameOverMenu"); }, 5.0f));
        InterfaceLayout::ExpectClear("game-over panel");
        Tap("RetryButton");
        Level()->SetWin();
        ASSERT_TRUE(RunUntil([&] { return Shown("WinMenu"); }, 5.0f));
        InterfaceLayout::ExpectClear("win panel");
    }
}

}  // namespace
}  // namespace Tavoro::BalapKarung
