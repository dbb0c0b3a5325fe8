#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"
#include "presentation/RunnerInterface.h"
#include "tests/support/Harness.h"
#include "tests/support/InterfaceLayout.h"

namespace {

class LevelLineTest : public ::testing::Test {
protected:
    // The drawn box of the text of the label at the end of the path.
    Rect InkOf(const std::string& pathEnd) {
        for (const InterfaceLayout::Element& e : InterfaceLayout::VisibleElements()) {
            if (e.path.ends_with(pathEnd)) return e.ink;
        }
        ADD_FAILURE() << "nothing drawn at " << pathEnd;
        return Rect();
    }

    Harness harness;
};

// On the opening screen "Level" and its number read as one line, centred under the game's
// title, on every screen and for numbers of every length.
TEST_F(LevelLineTest, LevelAndItsNumberStandCentredUnderTheTitle) {
    for (const InterfaceLayout::ScreenSize& size : InterfaceLayout::kScreens) {
        Screen::SetSize(size.width, size.height);
        const RunnerInterface ui =
            BuildRunnerInterface({"BAKIAK", "Sentuh untuk mulai", "", "$0", ""}, nullptr);
        for (const char* number : {"1", "12", "123"}) {
            SCOPED_TRACE(InterfaceLayout::Name(size) + ", level " + number);
            for (const Ref<Text>& label : ui.levelText) label->SetText(number);
            harness.backend.RunFrame();
            const Rect title = InkOf("MainMenu/SafeArea/Title");
            const Rect caption = InkOf("MainMenu/SafeArea/Level/LevelCaption");
            const Rect count = InkOf("MainMenu/SafeArea/Level/LevelLabel");
            const float left = std::min(caption.xMin(), count.xMin());
            const float right = std::max(caption.xMax(), count.xMax());
            EXPECT_NEAR((left + right) * 0.5f, title.center().x, 2.0f);
            EXPECT_GT(count.xMin(), caption.xMax()) << "the number stands after \"Level\"";
            EXPECT_LT(count.xMin() - caption.xMax(), caption.height) << "one space between";
            EXPECT_LT(caption.yMax(), title.yMin()) << "under the title";
        }
        Destroy(ui.canvas->gameObject());
        harness.backend.RunFrame();
    }
}

}  // namespace
