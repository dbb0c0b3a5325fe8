#include <gtest/gtest.h>

#include "platform/engine/Screen.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "tests/support/Harness.h"
#include "tests/support/InterfaceLayout.h"

namespace {

// The splash the game opens with, on every screen: its texts fit, stay clear of the banner's
// strip and read against the red behind them.
TEST(SplashLayoutTest, TheSplashHoldsOnEveryScreen) {
    Harness harness;
    harness.engine.scenes().SetSceneList(BuildSceneList());
    for (const InterfaceLayout::ScreenSize& size : InterfaceLayout::kScreens) {
        Screen::SetSize(size.width, size.height);
        harness.engine.LoadScene(SceneIndex::kStartup);
        harness.backend.RunFrame();
        InterfaceLayout::ExpectClear("splash");
    }
}

}  // namespace
