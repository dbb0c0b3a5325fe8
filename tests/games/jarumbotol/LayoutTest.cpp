#include "platform/engine/Screen.h"
#include "tests/games/jarumbotol/JarumBotolTestScene.h"
#include "tests/support/InterfaceLayout.h"

namespace Tavoro::JarumBotol {
namespace {

using LayoutTest = JarumBotolSceneTest;

// Every panel of the match on every screen, turned to landscape as the scene turns the phone:
// the opening screen, the bar in play, the pause panel and both end panels, each clear of the
// others' controls and texts and of the banner's strip.
TEST_F(LayoutTest, EveryPanelHoldsOnEveryScreenTurned) {
    // The phone upright, before the scene turns it; the wide window stays as wide as it is.
    for (const InterfaceLayout::ScreenSize& size : InterfaceLayout::kScreens) {
        SCOPED_TRACE(InterfaceLayout::Name(size));
        Screen::SetSize(size.width, size.height);
        Load();
        RunFrame();
        ASSERT_GT(Screen::width(), Screen::height());
        InterfaceLayout::ExpectClear("opening screen");
        StartMatch();
        RunSeconds(0.5f);
        InterfaceLayout::ExpectClear("in play");
        Tap("PauseButton");
        RunFrame();
        ASSERT_TRUE(Shown("PauseMenu"));
        InterfaceLayout::ExpectClear("pause panel");
        Tap("ResumeButton");
        RunFrame();
        Level()->SetWin();
        ASSERT_TRUE(RunUntil([&] { return Shown("WinMenu"); }, 5.0f));
        InterfaceLayout::ExpectClear("win panel");
        Level()->SetGameOver();
        ASSERT_TRUE(RunUntil([&] { return Shown("GameOverMenu"); }, 5.0f));
        InterfaceLayout::ExpectClear("loss panel");
        Screen::SetOrientation(ScreenOrientation::Portrait);
    }
}

}  // namespace
}  // namespace Tavoro::JarumBotol
