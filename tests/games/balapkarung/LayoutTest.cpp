#include "platform/engine/Screen.h"
#include "tests/games/balapkarung/BalapKarungTestScene.h"
#include "tests/support/RunnerPanelWalk.h"

namespace Tavoro::BalapKarung {
namespace {

class LayoutTest : public BalapKarungSceneTest {
public:
    using BalapKarungSceneTest::Level;
    using BalapKarungSceneTest::RunSeconds;
    using BalapKarungSceneTest::RunUntil;
    using BalapKarungSceneTest::Tap;
};

// Every panel of the sack race on every screen, each clear of the others' controls and texts
// and of the banner's strip; the give-up control stands beside the progress in play, and
// giving up leads to the game-over panel.
TEST_F(LayoutTest, EveryPanelHoldsOnEveryScreen) {
    firstPlay = true;  // each screen opens on a first play, so the tutorial shows
    for (const InterfaceLayout::ScreenSize& size : InterfaceLayout::kScreens) {
        SCOPED_TRACE(InterfaceLayout::Name(size));
        Screen::SetSize(size.width, size.height);
        StoreRecord([](GameData& d) { d.BalapKarungTutorial = false; });
        Load(StaticOnly({PlainLevel("Layout", 30.0f)}));
        h.backend.RunFrame();
        WalkRunnerPanels(*this, [this] { StartRun(); });
        Tap("NextLevelButton");
        StartRun();
        RunSeconds(0.3f);
        ASSERT_TRUE(Shown("GiveUpButton"));
        Tap("GiveUpButton");
        EXPECT_TRUE(RunUntil([] { return Shown("GameOverMenu"); }, 5.0f));
    }
}

}  // namespace
}  // namespace Tavoro::BalapKarung
