/*
 * Drops, lifts and pushes simple shapes and checks which contact events each side hears, in which
 * frame, and with what contact data. Probes on both objects record the events with their frame
 * numbers, and the tests compare those records with the expected ones. With one physics step per
 * frame, a frame number also stands for a step. The cases cover solid contacts through sleep,
 * colliders that are or become triggers, and the direction of contact normals as seen from either
 * side.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/physics/PhysicsProbe.h"

namespace {

class ContactEventsTest : public ::testing::Test {
protected:
    Engine engine;
    HeadlessBackend backend{engine, 0.02f};  // one physics step per frame
};

// Frames in which the probe heard the kind of event.
std::vector<std::uint64_t> FramesOf(const PhysicsProbe& probe, const std::string& kind) {
    // Adds one entry per event, so an event delivered twice in a frame appears as a repeated
    // number, and comparing whole lists catches gaps and doubles alike.
    std::vector<std::uint64_t> frames;
    for (const HeardEvent& e : probe.heard) {
        if (e.kind == kind) frames.push_back(e.frame);
    }
    return frames;
}

TEST_F(ContactEventsTest, DroppedBoxBeginsOnceStaysEveryStepAndEndsOnceWhenLifted) {
    auto* floorProbe = MakeFloor("floor")->AddComponent<PhysicsProbe>();
    GameObject* box = MakeBox("box", Vector3(0, 1, 0));
    auto* boxProbe = box->AddComponent<PhysicsProbe>();

    // Long enough to land, settle and fall asleep, which must not end the contact.
    backend.RunFrames(200);
    ASSERT_EQ(boxProbe->Count("CollisionEnter"), 1);
    EXPECT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
    // The assertion above guarantees that there is an entry to read.
    const std::uint64_t landed = FramesOf(*boxProbe, "CollisionEnter")[0];
    const std::uint64_t last = Time::frameCount();
    // If the box landed in frame 20 and the last frame was 200, this holds 21 to 200: a stay in
    // each frame after the landing, also while the body sleeps.
    std::vector<std::uint64_t> everyLaterFrame;
    for (std::uint64_t f = landed + 1; f <= last; ++f) everyLaterFrame.push_back(f);

    // Moves a sleeping body away by its transform. The exit is then expected in the very next
    // frame, last + 1, and no stay in that frame.
    box->transform()->SetPosition(Vector3(0, 5, 0));
    backend.RunFrames(10);  // not long enough to fall back

    for (PhysicsProbe* probe : {boxProbe, floorProbe}) {
        EXPECT_EQ(FramesOf(*probe, "CollisionEnter"), std::vector<std::uint64_t>{landed});
        EXPECT_EQ(FramesOf(*probe, "CollisionStay"), everyLaterFrame);
        EXPECT_EQ(FramesOf(*probe, "CollisionExit"), std::vector<std::uint64_t>{last + 1});
    }
    EXPECT_EQ(boxProbe->heard.front().other, "floor");
    EXPECT_EQ(floorProbe->heard.front().other, "box");
}

// A collider class of the game's own that listens to its own contacts.
class CountingBox : public BoxCollider {
public:
    // Keeps the names in a list, so a second enter would show as an extra entry.
    void OnCollisionEnter(const Collision& c) override { entered.push_back(c.gameObject->name()); }
    void OnCollisionStay(const Collision&) override { ++stays; }
    std::vector<std::string> entered;
    int stays = 0;
};

TEST_F(ContactEventsTest, ACollidersOwnSubclassHearsItsContactsBesideTheEngineClasses) {
    // The floor is made of the engine's classes alone; the box's collider is the game's own.
    MakeFloor("floor");
    GameObject* box = GameObject::Create("box");
    box->transform()->SetPosition(Vector3(0, 1, 0));
    // This is the box's one collider, so it both makes the contact and listens to it. The probe
    // added below is an ordinary listener on the same object.
    auto* counting = box->AddComponent<CountingBox>();
    box->AddComponent<Rigidbody>();
    auto* probe = box->AddComponent<PhysicsProbe>();

    backend.RunFrames(100);

    EXPECT_EQ(counting->entered, std::vector<std::string>{"floor"});
    // Both listeners sit on one object and must be told the same number of times; the check after
    // it rules out that both heard nothing.
    EXPECT_EQ(counting->stays, probe->Count("CollisionStay"));
    EXPECT_GT(counting->stays, 0);
    EXPECT_EQ(probe->Count("CollisionEnter"), 1);
}

TEST_F(ContactEventsTest, TurningIntoATriggerEndsTheTouchAndBeginsAnOverlap) {
    auto* floorProbe = MakeFloor("floor")->AddComponent<PhysicsProbe>();
    GameObject* box = MakeBox("box", Vector3(0, 0.5f, 0));
    backend.RunFrames(5);
    ASSERT_EQ(floorProbe->Count("CollisionEnter"), 1);

    // The shapes keep touching while the kind of contact changes, so a single frame has to end the
    // collision and begin the overlap.
    box->GetComponent<BoxCollider>()->SetIsTrigger(true);
    backend.RunFrame();
    EXPECT_EQ(floorProbe->Count("CollisionExit"), 1);
    EXPECT_EQ(floorProbe->Count("TriggerEnter"), 1);
    // A trigger stops nothing: the box falls through the floor and out of it.
    backend.RunFrames(60);
    EXPECT_LT(box->transform()->position().y, -2.0f);
    EXPECT_EQ(floorProbe->Count("TriggerExit"), 1);
    // Still the one from the beginning: as a trigger, the box starts no new collision on its way
    // through.
    EXPECT_EQ(floorProbe->Count("CollisionEnter"), 1);
}

// In each row used here at least one side is a trigger, which is enough for both objects to hear
// trigger events and not collisions.
struct TriggerCase {
    const char* name;
    bool moverIsTrigger;
    bool volumeIsTrigger;
};

class KinematicTriggerTest : public ContactEventsTest,
                             public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(KinematicTriggerTest, MovedByItsTransformItEntersOnceAndExitsOnce) {
    const TriggerCase& c = GetParam();
    GameObject* volume = GameObject::Create("volume");
    volume->transform()->SetPosition(Vector3(5, 0, 0));
    // Centred at x = 5 and two metres wide, so it covers x from 4 to 6.
    volume->AddComponent<BoxCollider>()->SetSize(Vector3(2, 2, 2));
    volume->GetComponent<BoxCollider>()->SetIsTrigger(c.volumeIsTrigger);
    auto* volumeProbe = volume->AddComponent<PhysicsProbe>();

    GameObject* mover = MakeBall("mover", Vector3(0, 0, 0), 0.25f);
    mover->GetComponent<SphereCollider>()->SetIsTrigger(c.moverIsTrigger);
    mover->GetComponent<Rigidbody>()->SetIsKinematic(true);
    auto* moverProbe = mover->AddComponent<PhysicsProbe>();

    // Through the volume and out the far side, a quarter metre per step.
    for (int i = 1; i <= 40; ++i) {
        // The last position is x = 10, well past the far side.
        mover->transform()->SetPosition(Vector3(0.25f * i, 0, 0));
        backend.RunFrame();
    }
    for (PhysicsProbe* probe : {moverProbe, volumeProbe}) {
        EXPECT_EQ(probe->Count("TriggerEnter"), 1);
        EXPECT_EQ(probe->Count("TriggerExit"), 1);
        // One enter and one exit make up the whole record, so no collision event was mixed in.
        EXPECT_EQ(probe->heard.size(), 2u);
    }
    // In at x = 4 - 0.25 (the ball's edge meets the volume's), out after x = 6 + 0.25.
    const float enteredAt = 0.25f * static_cast<float>(FramesOf(*moverProbe, "TriggerEnter")[0]);
    // The loop runs one frame per position from the start, so frame n has the mover at x = 0.25 *
    // n; frame 15, for example, means 3.75.
    const float leftAt = 0.25f * static_cast<float>(FramesOf(*moverProbe, "TriggerExit")[0]);
    // The tolerance is just over one step of 0.25, so the event may fall one frame to either side
    // of the exact touch.
    EXPECT_NEAR(enteredAt, 3.75f, 0.26f);
    EXPECT_NEAR(leftAt, 6.25f, 0.26f);
}

INSTANTIATE_TEST_SUITE_P(EitherSide, KinematicTriggerTest,
                         ::testing::Values(TriggerCase{"VolumeIsTrigger", false, true},
                                           TriggerCase{"MoverIsTrigger", true, false},
                                           TriggerCase{"BothAreTriggers", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The mover is given as a function because parameters are created before the test's engine exists;
// the object itself has to be made inside the running test.
struct NormalCase {
    const char* name;
    std::function<GameObject*()> makeMover;  // runs into a static "wall" at the origin
    Vector3 moverNormal;
};

class ContactNormalTest : public ContactEventsTest,
                          public ::testing::WithParamInterface<NormalCase> {};

TEST_P(ContactNormalTest, NormalsPointFromTheOtherSurfaceTowardTheReceiver) {
    GameObject* wall = MakeFloor("wall", 0.0f, Vector3(2, 2, 2));
    auto* wallProbe = wall->AddComponent<PhysicsProbe>();
    GameObject* mover = GetParam().makeMover();
    auto* moverProbe = mover->AddComponent<PhysicsProbe>();

    backend.RunFrames(60);

    for (PhysicsProbe* probe : {moverProbe, wallProbe}) {
        // The two sides hear the same contact with opposite normals, so the expected direction is
        // turned round for the wall.
        const bool isMover = probe == moverProbe;
        const HeardEvent* enter = probe->Last("CollisionEnter");
        ASSERT_NE(enter, nullptr);
        // Without contact points the loop below would check nothing and still pass.
        ASSERT_FALSE(enter->contacts.empty());
        const Vector3 expected = isMover ? GetParam().moverNormal : -GetParam().moverNormal;
        for (const ContactPoint& point : enter->contacts) {
            // For unit vectors, a dot product above 0.99 means that the directions are within
            // about 8 degrees of each other.
            EXPECT_GT(Vector3::Dot(point.normal, expected), 0.99f)
                << point.normal.x << " " << point.normal.y << " " << point.normal.z;
            // Which collider counts as its own depends on the receiver, so this pair swaps along
            // with the normal.
            EXPECT_EQ(point.thisCollider->gameObject(), isMover ? mover : wall);
            EXPECT_EQ(point.otherCollider->gameObject(), isMover ? wall : mover);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ContactNormalTest,
    ::testing::Values(NormalCase{"BoxFallingOnTop",
                                 [] { return MakeBox("box", Vector3(0, 1, -0.5f)); },
                                 Vector3::up()},
                      NormalCase{"BallRollingIntoTheSide",
                                 [] {
                                     GameObject* ball = MakeBall("ball", Vector3(3, -0.5f, 0));
                                     auto* body = ball->GetComponent<Rigidbody>();
                                     // Without gravity the ball keeps its height and meets the
                                     // side of the wall, not its top. At 4 metres per second it
                                     // covers 0.08 a frame, so the two metres from x = 3 to the
                                     // wall's face at x = 1 take about 25 of the 60 frames at
                                     // most.
                                     body->SetUseGravity(false);
                                     body->SetVelocity(Vector3(-4, 0, 0));
                                     return ball;
                                 },
                                 Vector3::right()}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
