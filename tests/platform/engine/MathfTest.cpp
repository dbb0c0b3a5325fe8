/*
 * Pins the scalar helpers with fixed values, then runs the smoothing functions frame by frame as a
 * game loop would. SmoothDamp keeps its state in the velocity the caller passes by reference, so
 * each run starts it at zero and hands the same variable back on the next frame. The checks inside
 * the loops bound single steps, and those after them check where the value ended.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Mathf.h"
#include "platform/engine/Vector3.h"
#include "tests/platform/engine/MathTestSupport.h"

namespace {

TEST(MathfTest, ClampingAndInterpolationHelpers) {
    EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(-5.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 1, 4), 4);
    EXPECT_EQ(Mathf::Clamp(2, 1, 4), 2);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    // A step never passes the target: from 9 toward 10 with a step of 3 the result is 10, not 12.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    // Zero counts as positive, so Sign never returns 0 here.
    EXPECT_FLOAT_EQ(Mathf::Sign(0), 1);
    EXPECT_FLOAT_EQ(Mathf::Sign(-0.1f), -1);
    EXPECT_FLOAT_EQ(Mathf::Abs(-2.5f), 2.5f);
    EXPECT_EQ(Mathf::Min(3, -1), -1);
    EXPECT_FLOAT_EQ(Mathf::Max(3.0f, -1.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
    EXPECT_FLOAT_EQ(90 * Mathf::Deg2Rad, Mathf::PI / 2);
}

TEST(MathfTest, RepeatWrapsIntoItsLength) {
    struct Case {
        float t, repeated;
    };
    // Negative input wraps upward, so -10 gives 350. The tiny -1e-6 is the hard case: adding 360
    // to it rounds to exactly 360 in float, which lies outside the half-open range.
    for (const Case& c : std::vector<Case>{
             {0, 0}, {10, 10}, {370, 10}, {-10, 350}, {720, 0}, {-360, 0}, {-1e-6f, 0}}) {
        SCOPED_TRACE(c.t);
        const float r = Mathf::Repeat(c.t, 360);
        EXPECT_NEAR(r, c.repeated, 1e-3f);
        EXPECT_GE(r, 0.0f);
        EXPECT_LT(r, 360.0f);
    }
}

// Settling toward the target with frame lengths from a fast machine to a hitch: the value
// never passes the target, never turns back, and arrives.
TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        float start, target, smoothTime, maxSpeed, deltaTime;
    };
    // Besides ordinary frames, the cases cover a half-second hitch, a falling value, a speed
    // limit, a zero smoothing time and a start already on the target.
    const std::vector<Case> cases = {
        {0, 10, 0.3f, Mathf::Infinity, 1 / 60.0f}, {0, 10, 0.3f, Mathf::Infinity, 0.5f},
        {5, -5, 0.1f, Mathf::Infinity, 1 / 30.0f}, {0, 100, 1.0f, 20, 1 / 60.0f},
        {0, 10, 0.0f, Mathf::Infinity, 1 / 60.0f}, {3, 3, 0.2f, Mathf::Infinity, 1 / 60.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " -> " << c.target << " dt " << c.deltaTime
                                          << " smooth " << c.smoothTime);
        float value = c.start;
        float velocity = 0;
        // Multiplying by the direction lets the same three bounds serve rising and falling runs:
        // from 5 to -5 a step of -1 counts as +1.
        const float direction = c.target >= c.start ? 1.0f : -1.0f;
        for (int frame = 0; frame < 3000; ++frame) {
            const float next =
                Mathf::SmoothDamp(value, c.target, velocity, c.smoothTime, c.maxSpeed, c.deltaTime);
            ASSERT_LE((next - value) * direction, Mathf::Abs(c.target - value) + 1e-5f);
            ASSERT_GE((next - value) * direction, -1e-5f);
            ASSERT_LE((next - c.target) * direction, 1e-5f);
            value = next;
        }
        EXPECT_NEAR(value, c.target, 1e-3f);
    }

    // A limited speed keeps a far target from being reached at once.
    float value = 0;
    float velocity = 0;
    // Sixty frames make one second, so a limit of 10 per second allows about 10 units; the bound
    // of 30 leaves slack.
    for (int frame = 0; frame < 60; ++frame)
        value = Mathf::SmoothDamp(value, 1000, velocity, 0.5f, 10, 1 / 60.0f);
    EXPECT_LT(value, 30.0f);

    // A paused frame changes nothing.
    velocity = 2;
    // With a zero frame length, a velocity worked out by dividing by it would turn into NaN, so
    // both value and velocity must come back untouched.
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(4, 10, velocity, 0.3f, Mathf::Infinity, 0), 4);
    EXPECT_FLOAT_EQ(velocity, 2);
}

TEST(MathfTest, VectorSmoothDampConvergesWithoutOvershoot) {
    const Vector3 target(10, -5, 2);
    Vector3 value = Vector3::zero();
    Vector3 velocity = Vector3::zero();
    float previousDistance = Vector3::Distance(value, target);
    for (int frame = 0; frame < 600; ++frame) {
        value = Vector3::SmoothDamp(value, target, velocity, 0.25f, Mathf::Infinity, 1 / 60.0f);
        const float distance = Vector3::Distance(value, target);
        // Distance covers all three components at once: a step that overshot or turned back far
        // enough to increase it fails here.
        ASSERT_LE(distance, previousDistance + 1e-5f);
        previousDistance = distance;
    }
    EXPECT_TRUE(Near(value, target, 1e-3f));
}

}  // namespace
