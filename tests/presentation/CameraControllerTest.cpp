/*
 * Checks a camera rig that follows a target at an offset, blends between two offsets and shakes a
 * child object. The rig's own position carries the follow, and the shake moves just the child's
 * local position, so the two do not disturb each other. Tests set the fields directly, run frames
 * of 0.02 seconds and compare positions.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "presentation/CameraController.h"

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraControllerTest : public ::testing::Test {
protected:
    CameraController* MakeRig(bool smooth) {
        // The offsets are set inside the template because the rig already has its current and
        // target offsets copied from NormalOffset when it is handed back, before a frame has run.
        GameObject* rig = Instantiate(Template("rig", [smooth] {
            GameObject* o = GameObject::Create("Rig");
            GameObject::Create("Shaker", o->transform());
            auto* c = o->AddComponent<CameraController>();
            c->NormalOffset = {0, 5, -10};
            c->WinOffset = {0, 2, 6};
            c->SmoothFollow = smooth;
            return o;
        }));
        return rig->GetComponent<CameraController>();
    }
    // The rig has one child, so index 0 is the shaker.
    Transform* Shaker(CameraController* c) { return c->transform()->GetChild(0); }

    Engine engine;
    HeadlessBackend backend{engine, 0.02f};
    Transform* target = GameObject::Create("Target")->transform();
};

TEST_F(CameraControllerTest, StartsOnTheNormalOffset) {
    CameraController* c = MakeRig(true);
    EXPECT_EQ(c->TargetOffset, c->NormalOffset);
    EXPECT_EQ(c->CurrentOffset, c->NormalOffset);
}

TEST_F(CameraControllerTest, WithoutATargetNothingMovesOrBlends) {
    CameraController* c = MakeRig(false);
    c->TargetOffset = c->WinOffset;
    backend.RunFrames(10);
    EXPECT_EQ(c->CurrentOffset, c->NormalOffset);
    EXPECT_EQ(c->transform()->position(), Vector3::zero());
    c->Target = target;
    backend.RunFrame();
    // The blend picks up from the old offset: one frame's worth of the way.
    ExpectNear(c->CurrentOffset, Vector3::Lerp(c->NormalOffset, c->WinOffset, 0.04f));
}

TEST_F(CameraControllerTest, SnappingRigSitsOnTargetPlusZoomedOffsetWhileTheOffsetBlends) {
    CameraController* c = MakeRig(false);
    c->Target = target;
    c->Zoom = 1.5f;
    c->TargetOffset = c->WinOffset;
    for (int i = 0; i < 20; ++i) {
        target->SetPosition({0, 0, static_cast<float>(i)});
        backend.RunFrame();
        // Zoom scales the offset and not the target: at the normal offset the rig would sit (0,
        // 7.5, -15) from it. The target moves before the frame, so a rig that lagged by one would
        // fail.
        ExpectNear(c->transform()->position(), target->position() + c->CurrentOffset * 1.5f);
    }
    // Shows that the comparisons above were not made on a blend that had already finished.
    EXPECT_NE(c->CurrentOffset, c->WinOffset);
}

TEST_F(CameraControllerTest, ALongFrameJumpsBothEasingsToTheirGoals) {
    CameraController* c = MakeRig(true);
    c->Target = target;
    target->SetPosition({3, 0, 50});
    c->TargetOffset = c->WinOffset;
    // Game frames are capped at a third of a second, so the speeds make up the rest.
    c->OffsetSwitchSpeed = c->SmoothFollowSpeed = 2.0f;
    backend.SetFrameTime(0.5f);
    backend.RunFrame();
    ExpectNear(c->CurrentOffset, c->WinOffset);
    // The target's (3, 0, 50) plus (0, 2, 6). The offset has to blend before the follow uses it,
    // or the rig would head for the old offset at (3, 5, 40).
    ExpectNear(c->transform()->position(), Vector3(3, 2, 56));
}

TEST_F(CameraControllerTest, DefaultShakeJoltsTenTimesThenRecentres) {
    CameraController* c = MakeRig(true);
    std::set<std::tuple<float, float, float>> seen;
    c->Shake();
    for (int i = 0; i < 12; ++i) {
        // Read before the frame runs, so the first pass sees the jolt that Shake applies at once.
        // The set drops repeats, so ten entries mean ten different positions.
        const Vector3 p = Shaker(c)->localPosition();
        EXPECT_LE(p.magnitude(), 0.2f + 1e-5f);
        if (p != Vector3::zero()) seen.insert({p.x, p.y, p.z});
        backend.RunFrame();
    }
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(Shaker(c)->localPosition(), Vector3::zero());
}

TEST_F(CameraControllerTest, ShakeHoldsWhileGameTimeIsStopped) {
    CameraController* c = MakeRig(true);
    c->Shake();
    const Vector3 first = Shaker(c)->localPosition();
    Time::SetTimeScale(0.0f);
    // More frames than a whole default shake takes when time runs.
    backend.RunFrames(30);
    EXPECT_EQ(Shaker(c)->localPosition(), first);
}

TEST_F(CameraControllerTest, ShakesWithNoStepsOnlyRecentre) {
    CameraController* c = MakeRig(true);
    for (float frequency : {0.5f, 0.0f, -1.0f}) {
        // Moved off centre first, so a zero afterwards can only come from the Shake call.
        Shaker(c)->SetLocalPosition({1, 1, 1});
        c->Shake(0.2f, frequency, 0.2f);
        EXPECT_EQ(Shaker(c)->localPosition(), Vector3::zero()) << frequency;
    }
}

}  // namespace
