/*
 * Pins the conventions of Quaternion: a left-handed frame, Euler turns applied z then x then y,
 * and products that apply the right operand first. Since q and -q are the same rotation, most
 * checks turn vectors and compare where they land, using Near and SameRotation, instead of
 * comparing components. The tests build on one another: AngleAxis supplies the expected values for
 * Euler, products and interpolation, so a fault there shows up in many of them. Degenerate input
 * such as zero vectors, opposite directions and nearly equal ends is checked beside the ordinary
 * cases.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Mathf.h"
#include "platform/engine/Quaternion.h"
#include "tests/platform/engine/MathTestSupport.h"

namespace {

// One turn to check: degrees holds the angles about x, y and z, and input is the vector that
// should land on expected.
struct EulerCase {
    Vector3 degrees;
    Vector3 input;
    Vector3 expected;
};

// Single-axis turns pin the handedness; the mixed ones pin the z, x, y order, since applying
// the same turns in any other order sends the input somewhere else.
TEST(QuaternionTest, EulerTurnsVectorsInTheLeftHandedFrameZThenXThenY) {
    // Forward turned 45 degrees about y has sin 45 = cos 45 = sqrt(0.5), about 0.7071, in both x
    // and z.
    const float h = std::sqrt(0.5f);
    // Take {90, 90, 0} on right: the x turn leaves right alone, then the y turn sends it to back.
    // With y first, right would go to back and then the x turn would lift it to up. The 450 case
    // must act like 90.
    const std::vector<EulerCase> cases = {
        {{0, 0, 0}, Vector3::forward(), Vector3::forward()},
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{0, -90, 0}, Vector3::forward(), Vector3::left()},
        {{0, 180, 0}, Vector3::forward(), Vector3::back()},
        {{0, 45, 0}, Vector3::forward(), {h, 0, h}},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{-90, 0, 0}, Vector3::forward(), Vector3::up()},
        {{90, 0, 0}, Vector3::up(), Vector3::forward()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{0, 0, 90}, Vector3::up(), Vector3::left()},
        {{90, 90, 0}, Vector3::right(), Vector3::back()},
        {{0, 90, 90}, Vector3::up(), Vector3::forward()},
        {{90, 0, 90}, Vector3::right(), Vector3::forward()},
        {{0, 450, 0}, Vector3::forward(), Vector3::right()},
    };
    for (const EulerCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.degrees));
        EXPECT_TRUE(Near(Quaternion::Euler(c.degrees) * c.input, c.expected));
        // The overload taking three floats must agree with the one taking a vector.
        EXPECT_TRUE(
            Near(Quaternion::Euler(c.degrees.x, c.degrees.y, c.degrees.z) * c.input, c.expected));
    }
}

// Compares by effect because whole turns may differ in sign: 360 degrees has a half angle of 180,
// which gives w = -1 rather than 1.
TEST(QuaternionTest, EulerOfOneAxisMatchesAngleAxis) {
    for (float degrees : {-270.0f, -45.0f, 0.0f, 10.0f, 90.0f, 179.0f, 360.0f}) {
        SCOPED_TRACE(degrees);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(degrees, 0, 0),
                                 Quaternion::AngleAxis(degrees, Vector3::right())));
        EXPECT_TRUE(SameRotation(Quaternion::Euler(0, degrees, 0),
                                 Quaternion::AngleAxis(degrees, Vector3::up())));
        EXPECT_TRUE(SameRotation(Quaternion::Euler(0, 0, degrees),
                                 Quaternion::AngleAxis(degrees, Vector3::forward())));
        // The axis need not be unit length.
        EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(degrees, Vector3(0, 5, 0)),
                                 Quaternion::AngleAxis(degrees, Vector3::up())));
    }
    // A zero axis names no direction to turn about, so the result is no turn instead of NaN from
    // normalizing it.
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::zero()), Quaternion::identity());
}

// Euler is the turn about z, then x, then y: the product of the three single-axis turns, and a
// unit quaternion, for any mix of angles.
TEST(QuaternionTest, EulerIsTheProductOfItsThreeTurns) {
    // The angles include some beyond a full turn, negative ones and a pitch of 90, where the y and
    // z turns share an axis.
    const std::vector<Vector3> triples = {{10, 20, 30},    {-38, 0, 12},     {90, 90, 90},
                                          {179, -181, 45}, {-270, 450, -33}, {0.5f, 359.5f, 720}};
    for (const Vector3& d : triples) {
        SCOPED_TRACE(::testing::PrintToString(d));
        // The rightmost factor acts first, so the product reads y, x, z to apply z, then x, then
        // y.
        const Quaternion product = Quaternion::AngleAxis(d.y, Vector3::up()) *
                                   Quaternion::AngleAxis(d.x, Vector3::right()) *
                                   Quaternion::AngleAxis(d.z, Vector3::forward());
        const Quaternion euler = Quaternion::Euler(d);
        EXPECT_TRUE(SameRotation(euler, product));
        // The dot of a quaternion with itself is its squared length, so this holds Euler to unit
        // length without a square root.
        EXPECT_NEAR(Quaternion::Dot(euler, euler), 1.0f, 1e-6f);
    }
}

TEST(QuaternionTest, EulerAnglesAreInRangeAndRebuildTheSameRotation) {
    // Triples already in canonical form (x within a quarter turn) come back as written,
    // wrapped into [0, 360).
    const std::vector<std::pair<Vector3, Vector3>> canonical = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 370, 0}, {0, 10, 0}},
        {{45, 180, 270}, {45, 180, 270}},
        {{-89, 359.5f, 1}, {271, 359.5f, 1}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    // Near compares the angles as plain numbers with no wrap-around, so 359.999 would not pass for
    // 0. That makes the all-zero case a check that rounding does not push an angle to the far end
    // of the range.
    for (const auto& [input, expected] : canonical) {
        SCOPED_TRACE(::testing::PrintToString(input));
        EXPECT_TRUE(Near(Quaternion::Euler(input).eulerAngles(), expected, 1e-2f));
    }

    // Every triple, including straight up and down where y and z share an axis, rebuilds
    // the rotation it came from.
    for (float x = -360.0f; x <= 360.0f; x += 45.0f) {
        // The x steps of 45 land exactly on 90 and 270 in both directions, so the straight up and
        // down cases are met with many y and z values.
        for (float y = -180.0f; y <= 360.0f; y += 60.0f) {
            for (float z = -90.0f; z <= 270.0f; z += 75.0f) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 e = q.eulerAngles();
                SCOPED_TRACE(::testing::PrintToString(Vector3(x, y, z)));
                for (float angle : {e.x, e.y, e.z}) {
                    EXPECT_GE(angle, 0.0f);
                    EXPECT_LT(angle, 360.0f);
                }
                // Only the rotation is compared, because a pitch beyond a quarter turn comes back
                // as another triple: (180, 0, 0) and (0, 180, 180) turn all three axes alike.
                EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q));
            }
        }
    }
}

TEST(QuaternionTest, FromToRotationTurnsFromOntoTo) {
    // Lengths must not matter, as in {0, 2, 0} to {3, 0, 0}. For opposite vectors the cross
    // product is zero and any perpendicular axis gives a shortest arc, so the checks below do not
    // fix which one is chosen.
    const std::vector<std::pair<Vector3, Vector3>> cases = {
        {Vector3::forward(), Vector3::right()},
        {Vector3::up(), Vector3::forward()},
        {{0, 2, 0}, {3, 0, 0}},
        {{1, 2, 3}, {-2, 0.5f, 1}},
        {Vector3::up(), Vector3::up()},
        {Vector3::right(), Vector3::left()},
        {Vector3::up(), Vector3::down()},
        {Vector3::forward(), Vector3::back()},
        {{1, 1, 0}, {-1, -1, 0}},
    };
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(::testing::PrintToString(from) + " -> " + ::testing::PrintToString(to));
        const Quaternion q = Quaternion::FromToRotation(from, to);
        EXPECT_NEAR(Length(q), 1.0f, 1e-5f);
        // Both sides are normalized because a rotation keeps length, so it can match only the
        // direction of to.
        EXPECT_TRUE(Near(q * from.normalized(), to.normalized()));
        // The shortest arc: the turn is exactly the angle between them.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(from, to), 1e-2f);
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::up(), Vector3::up()), Quaternion::identity());
    // A zero vector has no direction to turn from, so the answer is no turn.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(QuaternionTest, LookRotationFacesForwardAndKeepsUpUpright) {
    // Some up vectors are not at right angles to forward, and some forwards are not unit length,
    // so the function has to straighten and normalize them itself.
    const std::vector<std::pair<Vector3, Vector3>> cases = {
        {Vector3::forward(), Vector3::up()}, {Vector3::right(), Vector3::up()},
        {Vector3::back(), Vector3::up()},    {{1, 1, 1}, Vector3::up()},
        {{0, -3, 1}, Vector3::up()},         {Vector3::forward(), {0, 1, 1}},
        {Vector3::up(), Vector3::forward()}, {{2, 0, 0}, {0, 0, -1}},
    };
    for (const auto& [forward, up] : cases) {
        SCOPED_TRACE(::testing::PrintToString(forward) + " up " + ::testing::PrintToString(up));
        const Quaternion q = Quaternion::LookRotation(forward, up);
        EXPECT_NEAR(Length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * Vector3::forward(), forward.normalized()));
        // The up that LookRotation keeps is the given one with its part along forward removed.
        const Vector3 along = forward.normalized();
        // For forward (0, 0, 1) and up (0, 1, 1) the dot is 1, so subtracting (0, 0, 1) leaves (0,
        // 1, 0). This is zero when up is parallel to forward, which is why those pairs are tested
        // separately below.
        const Vector3 keptUp = up - along * Vector3::Dot(up, along);
        EXPECT_TRUE(Near(q * Vector3::up(), keptUp.normalized()));
    }
    // Leaving out the second argument must act like an up that needs no roll here.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity());
    // With no direction to face, the result is identity and not a quaternion of NaNs.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());

    // Looking along up (or with no up at all) leaves no sideways axis to keep, yet forward
    // still ends where asked.
    const std::vector<std::pair<Vector3, Vector3>> parallel = {
        {Vector3::up(), Vector3::up()}, {Vector3::down(), Vector3::up()},
        {{0, 4, 0}, Vector3::up()},     {{1, 1, 0}, {2, 2, 0}},
        {{-1, -1, 0}, {1, 1, 0}},       {{1, 2, 3}, Vector3::zero()},
    };
    for (const auto& [forward, up] : parallel) {
        SCOPED_TRACE(::testing::PrintToString(forward) + " up " + ::testing::PrintToString(up));
        const Quaternion q = Quaternion::LookRotation(forward, up);
        EXPECT_NEAR(Length(q), 1.0f, 1e-5f);
        // Only forward is checked, since the roll around it is left open when up gives no sideways
        // direction.
        EXPECT_TRUE(Near(q * Vector3::forward(), forward.normalized()));
    }
}

TEST(QuaternionTest, ProductAppliesTheRightOperandFirstAndInverseUndoesIt) {
    const Quaternion rollLeft = Quaternion::AngleAxis(90, Vector3::forward());  // right -> up
    const Quaternion pitchDown = Quaternion::AngleAxis(90, Vector3::right());   // up -> forward
    // Right rolls to up and then pitches to forward. In the swapped product below, the pitch
    // leaves right where it is and the roll then takes it to up, so the two results tell the
    // orders apart.
    EXPECT_TRUE(Near((pitchDown * rollLeft) * Vector3::right(), Vector3::forward()));
    EXPECT_TRUE(Near((rollLeft * pitchDown) * Vector3::right(), Vector3::up()));

    // The half turn about (1, 1, 0) is included because its w is about zero, unlike the milder
    // turns.
    const std::vector<Quaternion> rotations = {
        Quaternion::identity(), Quaternion::Euler(10, 20, 30), Quaternion::Euler(-80, 170, 5),
        Quaternion::AngleAxis(180, Vector3(1, 1, 0))};
    const Vector3 v(1, -2, 3);
    for (const Quaternion& q : rotations) {
        SCOPED_TRACE(::testing::PrintToString(q));
        // The inverse is checked on both sides, as products do not commute in general.
        EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::identity()));
        EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
        for (const Quaternion& p : rotations) {
            // The tolerance is looser than the default because v is about 3.7 long, which scales
            // up the rounding error of the chained turns.
            EXPECT_TRUE(Near((p * q) * v, p * (q * v), 1e-3f));
        }
    }
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
    // A quaternion that drifted off unit length still inverts exactly.
    const Quaternion scaled(0, 1.2f, 0, 1.6f);
    // The length is 2, since 1.44 + 2.56 = 4. Negating x, y and z alone would give a product with
    // w = 4; dividing by the squared length gives (0, -0.3, 0, 0.4), and then w = 0.64 + 0.36 = 1.
    EXPECT_EQ(Quaternion::Inverse(scaled) * scaled, Quaternion::identity());
}

TEST(QuaternionTest, EqualityAndAngleTreatNegatedQuaternionsAsTheSameRotation) {
    const Quaternion q = Quaternion::Euler(30, 40, 50);
    EXPECT_EQ(q, Quaternion(-q.x, -q.y, -q.z, -q.w));
    // A full turn yields w near -1, so this passes only if equality ignores the overall sign.
    EXPECT_EQ(Quaternion::Euler(0, 360, 0), Quaternion::identity());
    EXPECT_NE(q, Quaternion::identity());
    // Equality must not be too loose: one degree moves y by only sin 0.5 degrees, about 0.0087,
    // and must still count as different.
    EXPECT_NE(Quaternion::AngleAxis(1, Vector3::up()), Quaternion::identity());

    // Angle is unsigned and at most 180, so 270 reads as 90 and -45 as 45. The 0.05 case is a test
    // of precision: the cosine of its half angle is only about 1e-7 below 1, close to the spacing
    // of floats there.
    const std::vector<std::pair<float, float>> angles = {{0, 0},     {0.05f, 0.05f}, {30, 30},
                                                         {179, 179}, {270, 90},      {-45, 45}};
    for (const auto& [turn, expected] : angles) {
        SCOPED_TRACE(turn);
        const Quaternion r = Quaternion::AngleAxis(turn, Vector3(1, 2, -1));
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), r), expected, 1e-3f);
        // Turning q further by r leaves r as the difference, so the angle must not depend on the
        // starting rotation.
        EXPECT_NEAR(Quaternion::Angle(q, r * q), expected, 1e-2f);
    }
}

TEST(QuaternionTest, InterpolationHitsItsEndsClampsAndTakesTheShortWay) {
    const Quaternion a = Quaternion::AngleAxis(0, Vector3::up());
    const Quaternion b = Quaternion::AngleAxis(90, Vector3::up());
    // The same rotation as b with the opposite sign. Its dot with a is negative, so blending
    // without flipping one end would go the long way round: the midpoint would be a turn of -135
    // instead of 45.
    const Quaternion negatedB(-b.x, -b.y, -b.z, -b.w);
    struct Case {
        float t;
        float clampedDegrees;
    };
    // t is clamped to 0..1, so -1 stays at the start and 2 at the end; between them a quarter of
    // the way is 22.5 degrees.
    const std::vector<Case> cases = {{-1, 0}, {0, 0}, {0.25f, 22.5f}, {0.5f, 45}, {1, 90}, {2, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const Quaternion expected = Quaternion::AngleAxis(c.clampedDegrees, Vector3::up());
        EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, c.t), expected));
        EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negatedB, c.t), expected));
        const Quaternion lerped = Quaternion::Lerp(a, negatedB, c.t);
        // Straight blending of two unit quaternions passes inside the unit sphere, so Lerp has to
        // normalize its result.
        EXPECT_NEAR(Length(lerped), 1.0f, 1e-5f);
        // A normalized lerp is not even-paced, but it meets Slerp at the ends and the middle.
        if (c.t != 0.25f) {
            // At a quarter of the way the normalized blend has turned about 21.6 degrees against
            // 22.5 for Slerp, which is more than the tolerance allows.
            EXPECT_TRUE(SameRotation(lerped, expected));
        }
    }
    // Without clamping, t = 2 carries on at the same pace to twice the 90 degree turn.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2),
                             Quaternion::AngleAxis(180, Vector3::up())));
    // Nearly equal ends still blend smoothly rather than dividing by a vanishing sine.
    const Quaternion near = Quaternion::AngleAxis(0.01f, Vector3::up());
    // A NaN from such a division would fail here, because the tolerance comparison inside Near is
    // false for NaN.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, near, 0.5f),
                             Quaternion::AngleAxis(0.005f, Vector3::up())));
}

TEST(QuaternionTest, NormalizeGivesUnitLengthAndFallsBackToIdentity) {
    const Quaternion q(0, 2, 0, 2);
    EXPECT_NEAR(Length(Quaternion::Normalize(q)), 1.0f, 1e-6f);
    // Dividing by the length, sqrt(8), leaves y = w = 0.7071, the sine and cosine of the 45 degree
    // half angle of a 90 degree turn.
    EXPECT_EQ(q.normalized(), Quaternion::AngleAxis(90, Vector3::up()));
    // A zero quaternion has no length to divide by, so identity stands in for it.
    EXPECT_EQ(Quaternion::Normalize(Quaternion(0, 0, 0, 0)), Quaternion::identity());
    // A default quaternion has w = 1, so it can be used as a rotation at once, unlike one filled
    // with zeros.
    EXPECT_EQ(Quaternion(), Quaternion::identity());
}

// A turn already unit length comes back from Normalize bit for bit as dividing by its length
// would make it; one that is not is scaled to unit length.
TEST(QuaternionTest, NormalizeGivesWhatDividingByTheLengthGives) {
    // The mix covers turns that are unit length up to rounding, one that is exactly so, one of
    // length sqrt(30), and one whose w is a single float step above 1.
    const std::vector<Quaternion> turns = {
        Quaternion::Euler(38, 0, -12),      Quaternion::Euler(-150, 0, 40),
        Quaternion::Euler(8, 0, 0),         Quaternion::Euler(10, 20, 30),
        Quaternion(0.5f, 0.5f, 0.5f, 0.5f), Quaternion(1, 2, 3, 4),
        Quaternion(0, 0, 0, 1.0000001f)};
    for (const Quaternion& q : turns) {
        SCOPED_TRACE(::testing::PrintToString(q.x));
        const float length = std::sqrt(Quaternion::Dot(q, q));
        // The expected value is worked out by hand, so the test does not lean on Normalize for its
        // own answer.
        const Quaternion divided(q.x / length, q.y / length, q.z / length, q.w / length);
        EXPECT_EQ(Quaternion::Normalize(q), divided);
    }
}

// With no turn about y, Euler takes a shorter way to the same quaternion: the turn about z
// then the one about x.
TEST(QuaternionTest, EulerWithoutATurnAboutYIsTheProductOfTheOtherTwo) {
    for (const Vector3& d : std::vector<Vector3>{
             {38, 0, 0}, {-38, 0, 12}, {-190, 0, 60}, {0, 0, -140}, {359, 0, 181}}) {
        SCOPED_TRACE(::testing::PrintToString(d));
        // The z turn stands on the right to act first, as in the full product; the y factor is
        // left out because a zero turn is identity.
        const Quaternion product = Quaternion::AngleAxis(d.x, Vector3::right()) *
                                   Quaternion::AngleAxis(d.z, Vector3::forward());
        const Quaternion euler = Quaternion::Euler(d.x, 0.0f, d.z);
        // Components are compared directly, so the sign must match too. SameRotation would accept
        // the negated quaternion, but the shorter way has to give the very same one.
        EXPECT_NEAR(euler.x, product.x, 1e-6f);
        EXPECT_NEAR(euler.y, product.y, 1e-6f);
        EXPECT_NEAR(euler.z, product.z, 1e-6f);
        EXPECT_NEAR(euler.w, product.w, 1e-6f);
    }
}

}  // namespace
