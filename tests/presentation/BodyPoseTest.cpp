/*
 * Builds a figure out of bare bones, plays animator states on it and checks which way the pose
 * component turns its limbs. Each test picks a state and a point in its cycle, runs one frame and
 * reads the bones' local rotations. Limits on one component of a unit vector stand in for exact
 * angles, so poses can be tuned without breaking the tests. The last test adds a main camera,
 * which decides whether the figure is posed at all.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Camera.h"
#include "presentation/BodyPose.h"

namespace {

// A figure of bones only: the pose component moves them, nothing else does.
class BodyPoseTest : public ::testing::Test {
protected:
    // The bones form a tree: spine and legs hang from the hips, arms from the spine. A parent has
    // to be made before its children, and the closing frame lets the components start before a
    // test plays a state.
    BodyPoseTest() {
        auto controller = std::make_shared<AnimatorController>();
        for (const char* state : {"Idle1", "Run", "Push", "Dance1", "Dance2"}) {
            controller->states.push_back(AnimatorState{state, 1.0f, true, 1.0f});
        }
        controller->defaultState = "Idle1";
        GameObject* root = GameObject::Create("Figure");
        animator = root->AddComponent<Animator>();
        animator->runtimeAnimatorController = controller;
        pose = root->AddComponent<BodyPose>();
        pose->Hips = Bone("Hips", root->transform(), {0, 1, 0});
        pose->Spine = Bone("Spine", pose->Hips.Get(), {0, 0.2f, 0});
        pose->LeftArm = Bone("LeftArm", pose->Spine.Get(), {-0.3f, 0.5f, 0});
        pose->RightArm = Bone("RightArm", pose->Spine.Get(), {0.3f, 0.5f, 0});
        pose->LeftLeg = Bone("LeftLeg", pose->Hips.Get(), {-0.1f, 0, 0});
        pose->RightLeg = Bone("RightLeg", pose->Hips.Get(), {0.1f, 0, 0});
        backend.RunFrame();
    }

    static Transform* Bone(const char* name, Transform* parent, Vector3 at) {
        Transform* bone = GameObject::Create(name, parent)->transform();
        bone->SetLocalPosition(at);
        return bone;
    }
    // Where what hangs below a bone points, in the figure's space.
    static Vector3 Hanging(const Ref<Transform>& bone) {
        // Applies the bone's own rotation and not its parents': an arm is measured against the
        // spine, however far that leans.
        return bone->localRotation() * Vector3::down();
    }
    // A normalized time of 0.25 is a quarter of the way through the state. The frame is needed for
    // the pose to reach the bones.
    void PlayAt(const char* state, float normalizedTime) {
        animator->Play(state, 0, normalizedTime);
        backend.RunFrame();
    }

    Engine engine;
    HeadlessBackend backend{engine, 0.02f};
    Animator* animator = nullptr;
    BodyPose* pose = nullptr;
};

// Each arm goes with the opposite leg. 0.3 in z means a swing of at least 17 degrees or so, and
// half a cycle later the legs have changed places.
TEST_F(BodyPoseTest, ARunnerSwingsArmsAndLegsAgainstEachOther) {
    PlayAt("Run", 0.25f);
    EXPECT_LT(Hanging(pose->LeftLeg).z, -0.3f);
    EXPECT_GT(Hanging(pose->RightLeg).z, 0.3f);
    EXPECT_GT(Hanging(pose->LeftArm).z, 0.3f);
    EXPECT_LT(Hanging(pose->RightArm).z, -0.3f);
    PlayAt("Run", 0.75f);
    EXPECT_GT(Hanging(pose->LeftLeg).z, 0.3f);
    EXPECT_LT(Hanging(pose->RightLeg).z, -0.3f);
}

TEST_F(BodyPoseTest, APusherLeansInWithBothArmsOut) {
    PlayAt("Push", 0.0f);
    EXPECT_GT((pose->Spine->localRotation() * Vector3::up()).z, 0.3f);
    // Over 0.8 in z puts each arm within about 37 degrees of straight ahead, as seen from the
    // spine.
    EXPECT_GT(Hanging(pose->LeftArm).z, 0.8f);
    EXPECT_GT(Hanging(pose->RightArm).z, 0.8f);
}

TEST_F(BodyPoseTest, ADancerRaisesItsArmsAndStandingFiguresLetThemHang) {
    PlayAt("Dance1", 0.5f);
    // Above 0.5 in y an arm points at least 30 degrees over the horizontal. The signs of x check
    // that each arm goes up on its own side and does not cross the body.
    EXPECT_GT(Hanging(pose->LeftArm).y, 0.5f);
    EXPECT_GT(Hanging(pose->RightArm).y, 0.5f);
    EXPECT_LT(Hanging(pose->LeftArm).x, 0.0f);
    EXPECT_GT(Hanging(pose->RightArm).x, 0.0f);
    PlayAt("Idle1", 0.5f);
    EXPECT_LT(Hanging(pose->LeftArm).y, -0.95f);
    // After a dance the hips must be back at the height they were built with.
    EXPECT_EQ(pose->Hips->localPosition(), Vector3(0, 1, 0));
}

// Nobody sees a figure behind the camera: it keeps the pose it had, and takes up the state's
// pose again as soon as it stands where the camera sees it.
TEST_F(BodyPoseTest, AFigureTheCameraCannotSeeKeepsItsLastPose) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag(Camera::kMainCameraTag);
    // At z = -10 and looking along +z, the camera sees a figure at the origin and has one at z =
    // -20 behind it.
    eye->transform()->SetPosition({0, 1, -10});
    eye->AddComponent<Camera>();
    PlayAt("Idle1", 0.5f);
    // Taken while the figure is in view, so it is a pose really applied and not the one left from
    // the setup.
    const Quaternion standing = pose->LeftArm->localRotation();
    pose->transform()->SetPosition({0, 0, -20});
    PlayAt("Dance1", 0.5f);
    EXPECT_EQ(pose->LeftArm->localRotation(), standing);
    pose->transform()->SetPosition({0, 0, 0});
    // Nothing is played again: the state chosen while the figure was out of view shows after a
    // single frame.
    backend.RunFrame();
    EXPECT_GT(Hanging(pose->LeftArm).y, 0.5f);
}

}  // namespace
