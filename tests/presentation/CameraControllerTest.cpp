/*
 * Drives a camera rig with frames of 0.02 s and checks how it follows a target, blends between two
 * offsets, eases its height and shakes. The rig's goal is the target's position plus the current
 * offset times the zoom, while the current offset itself moves towards the target offset frame by
 * frame. Shaking moves a child of the rig, so it does not disturb the following.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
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
    // Built through a template so that the offsets are set before the component takes its starting
    // offset from them; a test can then read the rig right after this returns. Smooth selects
    // easing towards the goal over sitting on it each frame.
    CameraController* MakeRig(bool smooth) {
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
    // Relies on the recipe giving the rig a single child.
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

// The ten frames without a target must not count towards the blend. After one frame with a target,
// 4% is covered: the height goes from 5 to 4.88 and the depth from -10 to -9.36.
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
        // The target moves before the frame, and the rig must reach its new place within that same
        // frame, with no lag.
        target->SetPosition({0, 0, static_cast<float>(i)});
        backend.RunFrame();
        ExpectNear(c->transform()->position(), target->position() + c->CurrentOffset * 1.5f);
    }
    // Shows that the blend was still running throughout, so the loop did not just check a fixed
    // offset.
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
    // (3, 0, 50) plus the offset (0, 2, 6). A step longer than the way left must stop at the goal
    // and not overshoot.
    ExpectNear(c->transform()->position(), Vector3(3, 2, 56));
}

// A target bobbing two units up and down every second moves a rig that eases its height by no
// more than a fraction of that; one that climbs and stays up is followed there.
TEST_F(CameraControllerTest, AnEasedHeightIgnoresTheBobbingButFollowsTheClimb) {
    CameraController* c = MakeRig(false);
    c->Target = target;
    c->HeightSmoothTime = 0.8f;
    c->Lookat = true;
    float lowest = Mathf::Infinity;
    float highest = -Mathf::Infinity;
    for (int i = 0; i < 250; ++i) {
        const float t = static_cast<float>(i) * 0.02f;
        // The height swings between 1 and 3 once a second while the target runs forward at 5 units
        // a second.
        target->SetPosition({0, 1.0f + std::abs(std::sin(t * Mathf::PI)) * 2.0f, t * 5.0f});
        backend.RunFrame();
        // The first two seconds are left out, as the rig is still settling from its starting
        // height.
        if (t < 2.0f) continue;
        lowest = std::min(lowest, c->transform()->position().y);
        highest = std::max(highest, c->transform()->position().y);
    }
    EXPECT_LT(highest - lowest, 0.5f);
    target->SetPosition({0, 10, 0});
    backend.RunSeconds(4.0f);
    // 10 plus the offset's 5. Four seconds are five times the smoothing time, enough to come
    // within 0.05.
    EXPECT_NEAR(c->transform()->position().y, 15.0f, 0.05f);
}

// Jumping to the target puts the rig on its goal at once, looking at the target, with the
// offset it has: a blend under way carries on from there.
TEST_F(CameraControllerTest, JumpingToTheTargetLeavesTheOffsetToBlend) {
    CameraController* c = MakeRig(true);
    c->Lookat = true;
    c->HeightSmoothTime = 0.8f;
    c->Target = target;
    // Sets up a blend caught at its start, with the rig on the win offset and heading for the
    // normal one.
    c->CurrentOffset = c->WinOffset;
    c->TargetOffset = c->NormalOffset;
    target->SetPosition({2, -30, 40});
    c->JumpToTarget();
    ExpectNear(c->transform()->position(), target->position() + c->WinOffset);
    // The rig stands at target plus offset, so looking at the target means looking back along the
    // offset.
    ExpectNear(c->transform()->forward(), -c->WinOffset.normalized(), 1e-3f);
    EXPECT_EQ(c->CurrentOffset, c->WinOffset);
    backend.RunFrame();
    EXPECT_NE(c->CurrentOffset, c->WinOffset);
    // -30 + 2 is -28. The eased height has to carry on from where the jump put it; easing on from
    // the old height near 0 would miss this by far.
    EXPECT_NEAR(c->transform()->position().y, -28.0f, 0.2f);
}

TEST_F(CameraControllerTest, DefaultShakeJoltsTenTimesThenRecentres) {
    CameraController* c = MakeRig(true);
    // A set keeps one entry per distinct place, so a jolt held over several frames would count
    // once.
    std::set<std::tuple<float, float, float>> seen;
    c->Shake();
    // Twelve reads leave room for the ten jolts and the return to the centre.
    for (int i = 0; i < 12; ++i) {
        const Vector3 p = Shaker(c)->localPosition();
        // A jolt stays within 0.2 of the centre; the small extra allows for rounding.
        EXPECT_LE(p.magnitude(), 0.2f + 1e-5f);
        if (p != Vector3::zero()) seen.insert({p.x, p.y, p.z});
        backend.RunFrame();
    }
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(Shaker(c)->localPosition(), Vector3::zero());
}

// The shake runs on game time, so it neither goes on nor recentres while the time scale is zero.
TEST_F(CameraControllerTest, ShakeHoldsWhileGameTimeIsStopped) {
    CameraController* c = MakeRig(true);
    c->Shake();
    const Vector3 first = Shaker(c)->localPosition();
    Time::SetTimeScale(0.0f);
    backend.RunFrames(30);
    EXPECT_EQ(Shaker(c)->localPosition(), first);
}

TEST_F(CameraControllerTest, ShakesWithNoStepsOnlyRecentre) {
    CameraController* c = MakeRig(true);
    // A frequency below one, zero or negative gives no whole step to jolt.
    for (float frequency : {0.5f, 0.0f, -1.0f}) {
        // Moved off centre first, so that the check sees the shake put it back, at once and
        // without a frame.
        Shaker(c)->SetLocalPosition({1, 1, 1});
        c->Shake(0.2f, frequency, 0.2f);
        EXPECT_EQ(Shaker(c)->localPosition(), Vector3::zero()) << frequency;
    }
}

}  // namespace
