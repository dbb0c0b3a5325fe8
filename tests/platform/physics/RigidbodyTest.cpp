/*
 * Steps small physics scenes without a display and checks where bodies end up and which callbacks
 * they hear. Most tests follow one path: build objects with the Make helpers, change settings on
 * the Rigidbody or collider, run frames through the backend, then read transforms, velocities or a
 * PhysicsProbe. Settings that come in variants are parameter tables, each with a struct of inputs
 * and expected results. Frames last 0.02 s, so 50 of them make one second, and the expected
 * distances rest on that. The last test plays one scene twice and compares the results bit for
 * bit.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsProbe.h"

namespace {

class RigidbodyTest : public ::testing::Test {
protected:
    // Must stay declared above the backend, which takes a reference to it: members are built in
    // this order and destroyed in reverse.
    Engine engine;
    HeadlessBackend backend{engine, 0.02f};
};

// Stricter than ==: 0.0f and -0.0f compare equal as floats but differ here, so a rotation that was
// touched and came back as negative zero still fails.
bool SameBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct ConstraintCase {
    const char* name;
    // A bit mask of RigidbodyConstraints values, given either by name or as a plain number.
    int constraints;
    // Whether x must be exactly what it was before the hit. False demands that it changed, so a
    // mask that freezes too much fails as well.
    bool keepsX;
    bool keepsRotation;
};

class ConstraintTest : public RigidbodyTest,
                       public ::testing::WithParamInterface<ConstraintCase> {};

// The runner gets two frames to settle before its start is read. By then the ball has only come
// from x = 3 to 2.76, so the hit falls within the 60 frames that follow.
TEST_P(ConstraintTest, FrozenAxesStayPutUnderAnOffAxisHit) {
    MakeFloor("floor", 0.0f, Vector3(40, 1, 40));
    GameObject* runner = MakeBox("runner", Vector3(0, 0.5f, 0));
    auto* body = runner->GetComponent<Rigidbody>();
    body->SetConstraints(GetParam().constraints);
    // Comes in from the side and behind, aimed at a corner.
    GameObject* ball = MakeBall("ball", Vector3(3, 0.9f, -3), 0.3f);
    // Without gravity the ball keeps its height of 0.9, above the runner's centre at 0.5, so the
    // blow tips the box as well as pushing it.
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    ball->GetComponent<Rigidbody>()->SetMass(5);
    // Reaches x = 0 after 0.5 s, when z would be -3 + 3.3 = 0.3. The path misses the runner's
    // centre, which gives a free body a turn about y too.
    ball->GetComponent<Rigidbody>()->SetVelocity(Vector3(-6, 0, 6.6f));
    backend.RunFrames(2);
    const Vector3 start = runner->transform()->position();

    backend.RunFrames(60);

    const Transform& t = *runner->transform();
    // Z is free in every case, so movement along it proves contact. Without this check the frozen
    // cases would pass even if the ball missed.
    EXPECT_GT(Mathf::Abs(t.position().z - start.z), 0.05f);  // it was hit
    EXPECT_EQ(t.position().x == start.x, GetParam().keepsX);
    EXPECT_EQ(SameBits(t.eulerAngles(), Vector3::zero()), GetParam().keepsRotation);
    if (GetParam().keepsRotation) {
        EXPECT_TRUE(SameBits(body->angularVelocity(), Vector3::zero()));
    }
}

// The lambda turns each case's name into the test's suffix, so names must be unique and hold only
// characters that googletest accepts.
INSTANTIATE_TEST_SUITE_P(
    Masks, ConstraintTest,
    ::testing::Values(ConstraintCase{"Free", RigidbodyConstraints::None, false, false},
                      ConstraintCase{"XAndRotation", 114, true, true},
                      ConstraintCase{"RotationOnly", RigidbodyConstraints::FreezeRotation, false,
                                     true}),
    [](const auto& info) { return std::string(info.param.name); });

// A velocity the game sets, or one the body had when an axis was frozen, never moves it along
// that axis or turns it about it.
struct ScriptedVelocityCase {
    const char* name;
    bool freezeBeforeSetting;
};

class ScriptedVelocityTest : public RigidbodyTest,
                             public ::testing::WithParamInterface<ScriptedVelocityCase> {};

// Exactly one of the two SetConstraints calls runs, either before or after the velocity is set,
// and both orders must give the same result. Gravity is off so that only the set velocity moves
// the box.
TEST_P(ScriptedVelocityTest, FrozenAxesIgnoreIt) {
    GameObject* box = MakeBox("box", Vector3(0, 5, 0));
    auto* body = box->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    constexpr int kFrozen =
        RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation;
    if (GetParam().freezeBeforeSetting) body->SetConstraints(kFrozen);
    body->SetVelocity(Vector3(3, 0, 2));
    if (!GetParam().freezeBeforeSetting) body->SetConstraints(kFrozen);

    // One second at 2 m/s along the free z axis gives 2 m. The tolerance of 0.05 is a little more
    // than one frame's travel, 0.04 m.
    backend.RunFrames(50);

    const Transform& t = *box->transform();
    EXPECT_EQ(t.position().x, 0.0f);
    EXPECT_NEAR(t.position().z, 2.0f, 0.05f);
    EXPECT_TRUE(SameBits(t.eulerAngles(), Vector3::zero()));
    // The frozen part must also be gone from the velocity that the body reports, not merely left
    // out when it is moved.
    EXPECT_EQ(body->velocity().x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Orders, ScriptedVelocityTest,
                         ::testing::Values(ScriptedVelocityCase{"FrozenThenSet", true},
                                           ScriptedVelocityCase{"SetThenFrozen", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GravityCase {
    const char* name;
    bool useGravity;
    Vector3 worldGravity;
    // Half of g times t squared with t = 1: 9.81 / 2 = 4.905 and 1.62 / 2 = 0.81.
    float fallAfterOneSecond;  // metres
};

class GravityTest : public RigidbodyTest, public ::testing::WithParamInterface<GravityCase> {};

TEST_P(GravityTest, BodiesFallOnlyUnderGravity) {
    Physics::SetGravity(GetParam().worldGravity);
    GameObject* ball = MakeBall("ball", Vector3(0, 10, 0));
    ball->GetComponent<Rigidbody>()->SetUseGravity(GetParam().useGravity);
    backend.RunFrames(50);
    // Stepping overshoots the exact formula. Adding gravity to the speed before each move gives
    // 9.81 * 0.02 * 0.02 * (50 * 51 / 2) = 5.003 m, about 0.098 more than 4.905, hence the
    // tolerance of 0.11.
    EXPECT_NEAR(10.0f - ball->transform()->position().y, GetParam().fallAfterOneSecond, 0.11f);
    // With no gravity acting, even rounding drift is refused: the height must be exactly the
    // starting one.
    if (GetParam().fallAfterOneSecond == 0.0f) {
        EXPECT_EQ(ball->transform()->position().y, 10.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, GravityTest,
    ::testing::Values(GravityCase{"Falls", true, Vector3(0, -9.81f, 0), 4.905f},
                      GravityCase{"UseGravityOff", false, Vector3(0, -9.81f, 0), 0.0f},
                      GravityCase{"NoWorldGravity", true, Vector3::zero(), 0.0f},
                      GravityCase{"LowGravity", true, Vector3(0, -1.62f, 0), 0.81f}),
    [](const auto& info) { return std::string(info.param.name); });

struct BounceCase {
    const char* name;
    float ball;
    float floor;
    float lowest;  // of the rebound's height, as a fraction of the drop
    float highest;
};

class BounceTest : public RigidbodyTest, public ::testing::WithParamInterface<BounceCase> {};

// Both materials share the same first value, so only the second differs between cases. The ball's
// centre starts at 2.5 with radius 0.5, which leaves its underside 2 m above the floor.
TEST_P(BounceTest, ReboundFollowsTheAverageBounciness) {
    MakeFloor("floor")->GetComponent<BoxCollider>()->SetMaterial({0.6f, GetParam().floor});
    GameObject* ball = MakeBall("ball", Vector3(0, 2.5f, 0));
    ball->GetComponent<SphereCollider>()->SetMaterial({0.6f, GetParam().ball});
    const float drop = 2.0f;
    float lowest = 10.0f;
    float rebound = 0.0f;
    // Two seconds are enough for the first bounce: falling 2 m takes about 0.64 s, and a full
    // rebound as long again.
    for (int frame = 0; frame < 100; ++frame) {
        backend.RunFrame();
        const float height = ball->transform()->position().y - 0.5f;
        lowest = Mathf::Min(lowest, height);
        // Heights count as rebound only once the ball has come within 0.05 of the floor; otherwise
        // the starting height of 2 would be taken for a perfect bounce. The lowest height never
        // rises again, so the condition stays true from then on.
        if (lowest < 0.05f) rebound = Mathf::Max(rebound, height);
    }
    // For HalfAndHalf the average of 1 and 0 is 0.5, whose square, 0.25, lies between the limits
    // 0.15 and 0.3.
    EXPECT_GE(rebound / drop, GetParam().lowest);
    EXPECT_LE(rebound / drop, GetParam().highest);
}

// A rebound at restitution e reaches e squared of the drop.
INSTANTIATE_TEST_SUITE_P(Materials, BounceTest,
                         ::testing::Values(BounceCase{"Dead", 0.0f, 0.0f, 0.0f, 0.02f},
                                           BounceCase{"HalfAndHalf", 1.0f, 0.0f, 0.15f, 0.3f},
                                           BounceCase{"Lively", 1.0f, 1.0f, 0.8f, 1.02f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, AMassThatIsNotPositiveIsRefused) {
    GameObject* ball = MakeBall("ball", Vector3::zero());
    auto* body = ball->GetComponent<Rigidbody>();
    // A valid mass comes first, so that keeping the old value can be told apart from falling back
    // to some default.
    body->SetMass(2);
    LogCapture log;
    body->SetMass(0);
    EXPECT_EQ(body->mass(), 2.0f);
    EXPECT_TRUE(log.Contains("mass"));
}

// Each target is set before its frame runs and must be reached in that same frame. The plough's
// front meets the crate when its centre is at z = 1, on step 20, and pushes it for the rest of the
// run.
TEST_F(RigidbodyTest, MovePositionCarriesAKinematicBodyAndPushesWhatItMeets) {
    MakeFloor("floor", 0.0f, Vector3(40, 1, 40));
    GameObject* crate = MakeBox("crate", Vector3(0, 0.5f, 2));
    GameObject* plough = MakeBox("plough", Vector3(0, 0.5f, 0));
    auto* body = plough->GetComponent<Rigidbody>();
    body->SetIsKinematic(true);
    backend.RunFrames(2);
    for (int step = 1; step <= 50; ++step) {
        body->MovePosition(Vector3(0, 0.5f, 0.05f * step));  // 2.5 m/s
        backend.RunFrame();
        EXPECT_NEAR(plough->transform()->position().z, 0.05f * step, 1e-5f);
    }
    // Nothing sets this velocity directly; it has to follow from the moves, 0.05 m per 0.02 s.
    EXPECT_NEAR(body->velocity().z, 2.5f, 1e-3f);
    // The crate was shoved ahead of it, never left inside it.
    EXPECT_GT(crate->transform()->position().z, plough->transform()->position().z + 0.95f);
}

// Only the collider's size and centre change here, never the object's position, so overlaps must
// be refreshed by a shape change alone.
TEST_F(RigidbodyTest, AGrowingTriggerTakesInWhatItReachesBeforeTheNextStep) {
    // The crowd behind a runner grows; its trigger box grows with it, back along -Z.
    GameObject* crowd = GameObject::Create("crowd");
    crowd->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* box = crowd->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    auto* probe = crowd->AddComponent<PhysicsProbe>();
    GameObject* straggler = GameObject::Create("straggler");
    straggler->transform()->SetPosition(Vector3(0, 0, -3));
    straggler->AddComponent<SphereCollider>()->SetRadius(0.2f);
    backend.RunFrames(3);
    EXPECT_EQ(probe->Count("TriggerEnter"), 0);

    for (int people = 2; people <= 5; ++people) {
        box->SetSize(Vector3(1, 1, static_cast<float>(people)));
        // Shifting the centre by half the growth keeps the front face at z = 0.5. With 3 people
        // the back is at -2.5, short of the straggler; with 4 it is at -3.5 and takes it in. The
        // fifth must not cause a second enter.
        box->SetCenter(Vector3(0, 0, -0.5f * (people - 1)));
        backend.RunFrame();
        // The box reaches z = -(people - 0.5); the straggler's edge is at -2.8.
        EXPECT_EQ(probe->Count("TriggerEnter"), people >= 4 ? 1 : 0) << people;
    }
    box->SetSize(Vector3::one());
    box->SetCenter(Vector3::zero());
    backend.RunFrame();
    EXPECT_EQ(probe->Count("TriggerExit"), 1);
}

// The cart has a body and a probe but no collider of its own. Its wheels have colliders but no
// probes, so contacts can only be heard if they are passed up to the body's object.
TEST_F(RigidbodyTest, CollidersOnChildrenMoveWithTheBodyAndReportToIt) {
    MakeFloor("floor");
    GameObject* cart = GameObject::Create("cart");
    cart->transform()->SetPosition(Vector3(0, 2, 0));
    cart->AddComponent<Rigidbody>();
    auto* cartProbe = cart->AddComponent<PhysicsProbe>();
    for (float x : {-1.0f, 1.0f}) {
        GameObject* wheel = GameObject::Create("wheel", cart->transform());
        wheel->transform()->SetLocalPosition(Vector3(x, 0, 0));
        wheel->AddComponent<CapsuleCollider>()->SetDirection(CapsuleCollider::kAxisX);
    }
    backend.RunFrames(100);
    // Capsules of radius 0.5 rest with the cart's middle half a metre up.
    EXPECT_NEAR(cart->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(cart->transform()->GetChild(1)->position().x, 1.0f, 0.02f);
    EXPECT_EQ(cartProbe->Count("CollisionEnter"), 2);  // one per wheel
    EXPECT_EQ(cartProbe->Last("CollisionEnter")->other, "floor");

    // Taking the body away leaves the wheels as static colliders where they are.
    Destroy(cart->GetComponent<Rigidbody>());
    // Moved up after the body is gone: if anything still simulated the cart, it would fall during
    // the next 20 frames.
    cart->transform()->SetPosition(Vector3(0, 5, 0));
    backend.RunFrames(20);
    EXPECT_EQ(cart->transform()->position().y, 5.0f);
    // The ray at x = 1 meets the raised right wheel and then the floor, which shows that the
    // wheel's collider followed its parent.
    EXPECT_EQ(Physics::RaycastAll(Vector3(1, 10, 0), Vector3::down()).size(), 2u);
}

// A pile of boxes, balls and capsules tumbling onto a slope and each other.
std::vector<float> PlayPile() {
    Engine engine;
    HeadlessBackend backend(engine, 0.02f);
    GameObject* slope = MakeFloor("slope", 0.0f, Vector3(12, 1, 12));
    slope->transform()->SetRotation(Quaternion::Euler(Vector3(0, 0, 12)));
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 24; ++i) {
        // Four columns, six layers and three depths; piece 7 starts at (1.1, 1.9, 0.5). The
        // spacing is tighter than a unit box, so pieces 1 and 4, both boxes, already overlap at
        // the start and have to be pushed apart.
        const Vector3 at(0.7f * (i % 4) - 1, 1.0f + 0.9f * (i / 4), 0.5f * (i % 3));
        GameObject* piece = i % 3 == 0 ? MakeBall("piece", at, 0.35f) : MakeBox("piece", at);
        // Remainder 0 gives a ball, 1 a box and 2 a box whose collider is swapped for a capsule,
        // each capsule lying at a different heading.
        if (i % 3 == 2) {
            Destroy(piece->GetComponent<BoxCollider>());
            piece->AddComponent<CapsuleCollider>()->SetHeight(1.2f);
            piece->transform()->SetRotation(Quaternion::Euler(Vector3(0, 15.0f * i, 80)));
        }
        piece->AddComponent<PhysicsProbe>();
        pieces.push_back(piece);
    }
    backend.RunFrames(150);
    std::vector<float> state;
    for (GameObject* piece : pieces) {
        const Vector3 p = piece->transform()->position();
        const Quaternion q = piece->transform()->rotation();
        state.insert(state.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        // Catches runs that reach the same poses through a different number of contacts.
        state.push_back(static_cast<float>(piece->GetComponent<PhysicsProbe>()->heard.size()));
    }
    return state;
}

TEST(PhysicsDeterminismTest, TwoIdenticalRunsEndBitForBitTheSame) {
    const std::vector<float> first = PlayPile();
    const std::vector<float> second = PlayPile();
    // Has to stop the test on failure, since memcmp below reads the first run's length from both
    // buffers.
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
