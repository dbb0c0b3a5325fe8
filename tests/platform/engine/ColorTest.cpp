/*
 * Checks colour arithmetic and the blending of gradients against values worked out by hand. The
 * gradient tests feed tables of times and expected colours to one helper, which evaluates each
 * row. Colour keys and alpha keys are separate timelines, so the tables vary them apart, leave one
 * or both out, and ask for times beyond the ends.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Color.h"
#include "platform/engine/Gradient.h"
#include "tests/platform/engine/MathTestSupport.h"

namespace {

TEST(ColorTest, ChannelsOperatorsAndHex) {
    // Bytes run red, green, blue, alpha from the top, each divided by 255: 0x80 gives 128 / 255
    // and 0x40 gives 64 / 255.
    EXPECT_EQ(Color::FromHex(0xFF800040u), Color(1, 128 / 255.0f, 0, 64 / 255.0f));
    EXPECT_EQ(Color::FromHex(0x000000FFu), Color::black());
    EXPECT_EQ(Color::FromHex(0xFFFFFF00u), Color(1, 1, 1, 0));
    EXPECT_EQ(Color(), Color::black());
    EXPECT_EQ(Color::white() * Color(0.5f, 0.25f, 1, 0.5f), Color(0.5f, 0.25f, 1, 0.5f));
    EXPECT_EQ(Color::white() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    // Operators work on alpha too and do not clamp: 1 + 1 gives 2 here, and the difference below
    // has alpha 1 - 1 = 0.
    EXPECT_EQ(Color::red() + Color::green(), Color(1, 1, 0, 2));
    EXPECT_EQ(Color::white() - Color::blue(), Color(1, 1, 0, 0));
    EXPECT_NE(Color::clear(), Color::black());
}

struct GradientCase {
    float t;
    Color expected;
};

// The trace names the time of a failing row, which the colours alone would not tell.
void ExpectEvaluates(const Gradient& gradient, const std::vector<GradientCase>& cases) {
    for (const GradientCase& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(gradient.Evaluate(c.t), c.expected);
    }
}

TEST(GradientTest, BlendsBetweenKeysAndHoldsTheEndKeysBeyondThem) {
    // Keys given out of order, colour and alpha on their own timelines.
    const Gradient gradient({{Color::blue(), 0.8f}, {Color::red(), 0.2f}, {Color::green(), 0.5f}},
                            {{0.0f, 1.0f}, {1.0f, 0.0f}});
    // Sorted, the keys are red 0.2, green 0.5, blue 0.8. At 0.35, halfway from red to green, the
    // colour is (0.5, 0.5, 0), while alpha on its own line is 1 - 0.35 = 0.65.
    ExpectEvaluates(gradient, {
                                  {-1.0f, Color(1, 0, 0, 1)},
                                  {0.0f, Color(1, 0, 0, 1)},
                                  {0.2f, Color(1, 0, 0, 0.8f)},
                                  {0.35f, Color(0.5f, 0.5f, 0, 0.65f)},
                                  {0.5f, Color(0, 1, 0, 0.5f)},
                                  {0.65f, Color(0, 0.5f, 0.5f, 0.35f)},
                                  {0.8f, Color(0, 0, 1, 0.2f)},
                                  {1.0f, Color(0, 0, 1, 0)},
                                  {2.0f, Color(0, 0, 1, 0)},
                              });
    ASSERT_EQ(gradient.colorKeys().size(), 3u);
    // Red was given second; it comes first because the keys are kept sorted by time.
    EXPECT_FLOAT_EQ(gradient.colorKeys().front().time, 0.2f);
    EXPECT_FLOAT_EQ(gradient.alphaKeys().front().time, 0.0f);
}

TEST(GradientTest, MissingKeysFallBackToOpaqueWhite) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ExpectEvaluates(Gradient(), {{-1, Color::white()},
                                 {0, Color::white()},
                                 {0.5f, Color::white()},
                                 {1, Color::white()},
                                 {nan, Color::white()}});

    Gradient colourOnly;
    // The alpha inside a colour key is ignored: these have 0, yet the results are opaque, as there
    // are no alpha keys. A time that is not a number gives the first key's colour.
    colourOnly.SetKeys({{Color(0, 0, 0, 0), 0}, {Color(1, 1, 1, 0), 1}}, {});
    ExpectEvaluates(colourOnly, {{0.25f, Color(0.25f, 0.25f, 0.25f, 1)}, {nan, Color::black()}});

    Gradient alphaOnly;
    // A single key holds on both sides of its time.
    alphaOnly.SetKeys({}, {{0.5f, 0.5f}});
    ExpectEvaluates(alphaOnly, {{0, Color(1, 1, 1, 0.5f)}, {1, Color(1, 1, 1, 0.5f)}});

    // Two keys at the same time make a hard step rather than a division by zero.
    Gradient step;
    step.SetKeys({{Color::red(), 0.5f}, {Color::blue(), 0.5f}}, {});
    ExpectEvaluates(step, {{0.25f, Color::red()}, {0.75f, Color::blue()}});
    // Exactly on the step either colour is allowed, but no mixture of them.
    EXPECT_TRUE(step.Evaluate(0.5f) == Color::red() || step.Evaluate(0.5f) == Color::blue());
}

}  // namespace
