#include "platform/engine/Screen.h"
#include "tests/games/tebakilmu/QuizTestScene.h"
#include "tests/support/InterfaceLayout.h"

namespace Tavoro::TebakIlmu {
namespace {

using LayoutTest = QuizSceneTest;

// Every screen of the quiz on every screen shape: a question with its answers, the status
// after an answer, the pause panel with its switches and the end screen, each clear of the
// others' controls and texts and of the banner's strip.
TEST_F(LayoutTest, EveryScreenHoldsOnEveryShape) {
    for (const InterfaceLayout::ScreenSize& size : InterfaceLayout::kScreens) {
        SCOPED_TRACE(InterfaceLayout::Name(size));
        Screen::SetSize(size.width, size.height);
        Load(NumberedBank(40));
        RunSeconds(0.1f);
        InterfaceLayout::ExpectClear("a question");
        AnswerWrong();
        RunSeconds(0.3f);
        InterfaceLayout::ExpectClear("the status of an answer");
        RunSeconds(2.0f);
        Tap("PauseButton");
        RunSeconds(0.1f);
        ASSERT_TRUE(Shown("PauseMenu"));
        InterfaceLayout::ExpectClear("pause panel");
        Tap("ResumeButton");
        FinishQuiz([](int question) { return question % 2 == 0; });
        ASSERT_TRUE(Shown("EndMenu"));
        InterfaceLayout::ExpectClear("end screen");
    }
}

}  // namespace
}  // namespace Tavoro::TebakIlmu
