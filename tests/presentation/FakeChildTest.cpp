/*
 * Checks a component that copies a target's position, rotation and scale to its own object without
 * being its child. The three are switched separately, and the copying happens while a frame runs,
 * so tests set up both objects, run a frame and compare.
 */
#include <gtest/gtest.h>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "presentation/FakeChild.h"

namespace {

class FakeChildTest : public ::testing::Test {
protected:
    Engine engine;
    HeadlessBackend backend{engine, 0.02f};
    Transform* foot = GameObject::Create("Foot")->transform();
    FakeChild* plank = GameObject::Create("Plank")->AddComponent<FakeChild>();
};

TEST_F(FakeChildTest, PositionOnlyFollowerKeepsItsOwnRotationAndScale) {
    plank->Target = foot;
    plank->FollowPosition = true;
    plank->PositionOffset = {0, 0.1f, 0};
    plank->transform()->SetLocalScale({2, 2, 2});
    foot->SetPosition({1, 2, 3});
    foot->SetRotation(Quaternion::Euler(0, 45, 0));
    foot->SetLocalScale({3, 3, 3});
    backend.RunFrame();
    // The offset is added in world units: 2 + 0.1 = 2.1. Scaled by the foot's 3, as a real child's
    // would be, it would give 2.3.
    EXPECT_EQ(plank->transform()->position(), Vector3(1, 2.1f, 3));
    EXPECT_EQ(plank->transform()->rotation(), Quaternion::identity());
    EXPECT_EQ(plank->transform()->localScale(), Vector3(2, 2, 2));
}

TEST_F(FakeChildTest, FollowsEverythingItIsAskedTo) {
    plank->Target = foot;
    // The first test leaves rotation and scale unset and neither is copied, so they have to be
    // asked for.
    plank->FollowPosition = plank->FollowRotation = plank->FollowScale = true;
    foot->SetPosition({4, 0, 1});
    foot->SetRotation(Quaternion::Euler(10, 20, 30));
    foot->SetLocalScale({1, 2, 3});
    backend.RunFrame();
    EXPECT_EQ(plank->transform()->position(), foot->position());
    EXPECT_EQ(plank->transform()->rotation(), foot->rotation());
    EXPECT_EQ(plank->transform()->localScale(), foot->localScale());
}

TEST_F(FakeChildTest, ASwitchedTargetIsJoinedInTheNextFrameAndAGoneOneLeavesItStill) {
    plank->Target = foot;
    plank->FollowPosition = true;
    Transform* other = GameObject::Create("Other")->transform();
    other->SetPosition({9, 9, 9});
    backend.RunFrame();
    plank->Target = other;
    backend.RunFrame();
    EXPECT_EQ(plank->transform()->position(), Vector3(9, 9, 9));
    // The plank still refers to this target when the frame runs, so the follower has to cope with
    // one that is gone.
    Destroy(other->gameObject());
    backend.RunFrame();
    EXPECT_EQ(plank->transform()->position(), Vector3(9, 9, 9));
}

}  // namespace
