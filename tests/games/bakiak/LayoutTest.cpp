#include "platform/engine/Screen.h"
#include "tests/support/BakiakTestScene.h"
#include "tests/support/RunnerPanelWalk.h"

namespace Tavoro::Bakiak {
namespace {

class LayoutTest : public BakiakSceneTest {
public:
    using BakiakSceneTest::Level;
    using BakiakSceneTest::RunSeconds;
    using BakiakSceneTest::RunUntil;
    using BakiakSceneTest::Tap;
};

// Every panel of the clog run on every screen, each clear of the others' controls and texts
// and of the banner's strip.
TEST_F(LayoutTest, EveryPanelHoldsOnEveryScreen) {
    firstPlay = true;  // each screen opens on a first play, so the tutorial shows
    for (const InterfaceLayout::ScreenSize& size : InterfaceLayout::kScreens) {
        SCOPED_TRACE(InterfaceLayout::Name(size));
        Screen::SetSize(size.width, size.height);
        StoreRecord([](GameData& d) { d.BakiakTutorial = false; });
        Load(StaticOnly({PlainLevel("Layout", 30.0f)}));
        h.backend.RunFrame();
        WalkRunnerPanels(*this, [this] { StartRun(); });
    }
}

}  // namespace
}  // namespace Tavoro::Bakiak
