#pragma once

#include "platform/engine/Vector2.h"

namespace Tavoro::TebakIlmu {

// The sizes the quiz screen gives its texts, in canvas units of the 360 x 720 portrait
// reference: the bank's texts must fit them, and a test measures every one.
struct QuizLayout {
    static constexpr int kQuestionFontSize = 20;
    static constexpr Vector2 kQuestionBox{316.0f, 190.0f};
    static constexpr int kAnswerFontSize = 18;
    static constexpr Vector2 kAnswerButton{300.0f, 64.0f};
    // The answer's label, inside its button with a margin all round.
    static constexpr Vector2 kAnswerLabelBox{280.0f, 58.0f};
    static constexpr float kAnswerSpacing = 12.0f;
};

}  // namespace Tavoro::TebakIlmu
