/*
 * Checks the quiz's colours, first by calculation and then on a loaded scene. Colours are taken to
 * linear light, then either weighed into a luminance for a contrast ratio, or passed through a
 * vision matrix and on to CIELAB, where distance stands for visible difference. The scene test
 * confirms that the answer buttons share one colour and that the view's right and wrong colours
 * are the constants used in the calculations.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "games/tebakilmu/scene/TebakIlmuInterface.h"
#include "tests/games/tebakilmu/QuizTestScene.h"

namespace Tavoro::TebakIlmu {
namespace {

using Matrix = std::array<std::array<float, 3>, 3>;
using Triple = std::array<float, 3>;

// Undoes the sRGB transfer curve, because the matrices and luminance weights below apply to linear
// light. A stored 0.5 becomes about 0.21, so mixing stored values directly would give wrong
// results.
float Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// How a colour looks with a colour vision deficiency of full severity (Machado, Oliveira and
// Fernandes 2009), as CIELAB.
Triple SeenAs(const Color& color, const Matrix& m) {
    const Triple rgb{Linear(color.r), Linear(color.g), Linear(color.b)};
    Triple seen{};
    for (int i = 0; i < 3; ++i) {
        const float v = m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2];
        // The matrices reach outside the displayable range: pure blue under protanopia gives a red
        // of -0.204868, which is held at 0.
        seen[i] = std::clamp(v, 0.0f, 1.0f);
    }
    // Dividing by the D65 white brings white to about x = y = z = 1, so it gets L near 100 with a
    // and b near 0.
    const float x = (0.4124f * seen[0] + 0.3576f * seen[1] + 0.1805f * seen[2]) / 0.95047f;
    const float y = 0.2126f * seen[0] + 0.7152f * seen[1] + 0.0722f * seen[2];
    const float z = (0.0193f * seen[0] + 0.1192f * seen[1] + 0.9505f * seen[2]) / 1.08883f;
    const auto f = [](float t) {
        return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f;
    };
    return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}

float Difference(const Triple& a, const Triple& b) {
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

float Luminance(const Color& c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

struct Vision {
    const char* name;
    Matrix m;
};

const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286f, 1.052583f, -0.204868f},
       {0.114503f, 0.786281f, 0.099216f},
       {-0.003882f, -0.048116f, 1.051998f}}}},
    {"deuteranopia",
     {{{0.367322f, 0.860646f, -0.227968f},
       {0.280085f, 0.672501f, 0.047413f},
       {-0.011820f, 0.042940f, 0.968881f}}}},
    {"tritanopia",
     {{{1.255528f, -0.076749f, -0.178779f},
       {-0.078411f, 0.930809f, 0.147602f},
       {0.004733f, 0.691367f, 0.303900f}}}},
};

// A CIELAB difference of 30 is far beyond a just noticeable one (about 2.3).
constexpr float kClearlyApart = 30.0f;

TEST(QuizColorsTest, AnswerRightAndWrongStayApartForEveryCommonColourBlindness) {
    const Color colors[] = {QuizColors::kAnswer, QuizColors::kRight, QuizColors::kWrong};
    for (const Vision& vision : kVisions) {
        for (int a = 0; a < 3; ++a) {
            // Starting at a + 1 takes each pair once: 0-1, 0-2 and 1-2, so twelve checks over the
            // four visions.
            for (int b = a + 1; b < 3; ++b) {
                EXPECT_GT(Difference(SeenAs(colors[a], vision.m), SeenAs(colors[b], vision.m)),
                          kClearlyApart)
                    << vision.name << ": colours " << a << " and " << b;
            }
        }
    }
}

TEST(QuizColorsTest, TheLabelsReadOnEveryFaceTheButtonsShow) {
    for (const Color& face : {QuizColors::kAnswer, QuizColors::kRight, QuizColors::kWrong}) {
        // The face is the numerator, so the label has to be the darker colour to pass. 4.5 is the
        // WCAG minimum for normal text; a black label would need a face luminance of at least 4.5
        // * 0.05 - 0.05 = 0.175.
        const float contrast = (Luminance(face) + 0.05f) / (Luminance(QuizColors::kLabel) + 0.05f);
        EXPECT_GE(contrast, 4.5f);
    }
}

class QuizSceneColorsTest : public QuizSceneTest {};

// The right answer always rides on button 0, so a colour of its own would give it away.
TEST_F(QuizSceneColorsTest, AnAnswerButtonsColourSaysNothingOfWhetherItIsRight) {
    Load(NumberedBank(4));
    ASSERT_EQ(Manager().View.AnswerColors.size(), 4u);
    for (const Color& color : Manager().View.AnswerColors)
        EXPECT_EQ(color, Manager().View.AnswerColors[0]);
    EXPECT_EQ(Manager().View.CorrectAnswerColor, QuizColors::kRight);
    EXPECT_EQ(Manager().View.WrongAnswerColor, QuizColors::kWrong);
}

}  // namespace
}  // namespace Tavoro::TebakIlmu
