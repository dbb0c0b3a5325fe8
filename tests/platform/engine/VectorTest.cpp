/*
 * Checks the vector, colour and scalar math against results worked out by hand or by the plain
 * formula. The tests share no state, and most run a small table of cases through both the two- and
 * three-component types, so that the two cannot drift apart. Inputs are picked to have exact
 * lengths, such as 3-4-5 triangles, and edge cases such as zero vectors and targets already
 * reached sit beside the ordinary ones.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Color.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "tests/platform/engine/MathTestSupport.h"

namespace {

// Every Lerp clamps t to [0, 1]; every LerpUnclamped runs on past the ends.
TEST(VectorTest, LerpsClampAndUnclampedLerpsExtrapolate) {
    struct Case {
        float t;
        float clamped;
    };
    const std::vector<Case> cases = {{-1, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {3, 1}};
    const Vector2 a2(2, -4), b2(6, 4);
    const Vector3 a3(2, -4, 10), b3(6, 4, 0);
    const Color ac(0, 1, 0.5f, 0), bc(1, 0, 0.5f, 1);
    // At t = 3 the scalar Lerp stays at 2 + 4 * 1 = 6 while LerpUnclamped runs on to 2 + 4 * 3 =
    // 14. At t = 0.25 both give 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(Mathf::Lerp(2, 6, c.t), 2 + 4 * c.clamped);
        EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 6, c.t), 2 + 4 * c.t);
        EXPECT_EQ(Vector2::Lerp(a2, b2, c.t), a2 + (b2 - a2) * c.clamped);
        EXPECT_EQ(Vector2::LerpUnclamped(a2, b2, c.t), a2 + (b2 - a2) * c.t);
        EXPECT_EQ(Vector3::Lerp(a3, b3, c.t), a3 + (b3 - a3) * c.clamped);
        EXPECT_EQ(Vector3::LerpUnclamped(a3, b3, c.t), a3 + (b3 - a3) * c.t);
        EXPECT_EQ(Color::Lerp(ac, bc, c.t), ac + (bc - ac) * c.clamped);
        EXPECT_EQ(Color::LerpUnclamped(ac, bc, c.t), ac + (bc - ac) * c.t);
    }
}

// Swapping the operands of a cross product flips its sign, so the operand order in these three
// lines fixes the direction of each axis.
TEST(VectorTest, AxesFormALeftHandedFrame) {
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    EXPECT_EQ(-Vector3::up(), Vector3::down());
    EXPECT_EQ(-Vector3::forward(), Vector3::back());
    EXPECT_EQ(-Vector3::right(), Vector3::left());
    EXPECT_EQ(Vector3(Vector2(3, 4)), Vector3(3, 4, 0));
    EXPECT_EQ(Vector3(3, 4, 5).xy(), Vector2(3, 4));
}

TEST(VectorTest, LengthsDirectionsAndProjections) {
    // 4 + 9 + 36 = 49, so the length is exactly 7.
    EXPECT_FLOAT_EQ(Vector3(2, 3, 6).magnitude(), 7);
    EXPECT_FLOAT_EQ(Vector2(3, 4).magnitude(), 5);
    EXPECT_EQ(Vector3(0, 0, -5).normalized(), Vector3::back());
    EXPECT_EQ(Vector2(0, 0.5f).normalized(), Vector2::up());
    // Too short to have a direction: zero, never NaN.
    EXPECT_EQ(Vector3(1e-7f, 0, 0).normalized(), Vector3::zero());
    EXPECT_EQ(Vector2::zero().normalized(), Vector2::zero());

    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5);
    EXPECT_FLOAT_EQ(Vector2::Distance({1, 1}, {4, 5}), 5);
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {4, -5, 0.5f}), Vector3(4, -10, 1.5f));
    EXPECT_EQ(Vector3::Min({1, 5, -2}, {3, 0, -1}), Vector3(1, 0, -2));
    EXPECT_EQ(Vector3::Max({1, 5, -2}, {3, 0, -1}), Vector3(3, 5, -1));

    // The angle from forward depends on direction alone, so a vector of length 0.001 along it
    // still gives 0, and the zero vector gives 0 as well. The last entry has a cosine only about
    // 5e-7 below 1, where a small rounding error in the cosine already moves the angle noticeably.
    const std::vector<std::pair<Vector3, float>> angles = {
        {Vector3::forward(), 0}, {{1, 0, 1}, 45},          {Vector3::right(), 90},
        {{0, 3, 0}, 90},         {Vector3::back(), 180},   {{0, 0, 1e-3f}, 0},
        {Vector3::zero(), 0},    {{0, 0.001f, 1}, 0.0573f}};
    for (const auto& [to, degrees] : angles) {
        SCOPED_TRACE(::testing::PrintToString(to));
        EXPECT_NEAR(Vector3::Angle(Vector3::forward(), to), degrees, 1e-3f);
    }
}

TEST(VectorTest, ClampMagnitudeAndMoveTowardsNeverOvershoot) {
    // The length is 50, so the vector is scaled by 5 / 50. One that is already within the limit
    // comes back as it was, not stretched to it.
    EXPECT_EQ(Vector3::ClampMagnitude({0, 30, 40}, 5), Vector3(0, 3, 4));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 3, 4}, 10), Vector3(0, 3, 4));
    EXPECT_EQ(Vector2::ClampMagnitude({30, 40}, 5), Vector2(3, 4));
    EXPECT_EQ(Vector2::ClampMagnitude({3, 4}, 10), Vector2(3, 4));

    struct Case {
        float maxDelta;
        Vector3 expected;
    };
    const Vector3 from(0, 0, 0), to(0, 6, 8);
    // The target lies 10 away, so a step of 5 ends halfway and a step of 100 stops on the target.
    const std::vector<Case> cases = {{0, from}, {5, {0, 3, 4}}, {10, to}, {100, to}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxDelta);
        EXPECT_EQ(Vector3::MoveTowards(from, to, c.maxDelta), c.expected);
        EXPECT_EQ(Vector2::MoveTowards(Vector2::zero(), Vector2(6, 8), c.maxDelta),
                  Vector2(c.expected.y, c.expected.z));
    }
    // With no distance left there is no direction to move in, and the result must still be the
    // target.
    EXPECT_EQ(Vector3::MoveTowards(to, to, 1), to);
}

TEST(VectorTest, OperatorsWorkComponentwise) {
    // The steps give (2, 3, 4), then (2, 2, 4), then (4, 4, 8).
    Vector3 v(1, 2, 3);
    v += Vector3(1, 1, 1);
    v -= Vector3(0, 1, 0);
    v *= 2;
    EXPECT_EQ(v, Vector3(4, 4, 8));
    EXPECT_EQ(v / 4, Vector3(1, 1, 2));
    EXPECT_EQ(0.5f * v, v * 0.5f);
    // Equality must still notice a difference of 0.001 in a single component.
    EXPECT_NE(v, Vector3(4, 4, 8.001f));

    Vector2 p(1, 2);
    p += Vector2(2, 2);
    p -= Vector2(1, 0);
    p *= 3;
    EXPECT_EQ(p, Vector2(6, 12));
    EXPECT_EQ(-p / 6, Vector2(-1, -2));
    EXPECT_EQ(2 * p, p * 2);
    EXPECT_FLOAT_EQ(Vector2::Dot({1, 2}, {3, 4}), 11);
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, 5, 6}), 32);
}

}  // namespace
