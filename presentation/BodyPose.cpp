#include "presentation/BodyPose.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/ViewVolume.h"

namespace {

constexpr float kTau = 6.2831853f;

const int kRun = Animator::StringToHash("Run");
const int kPush = Animator::StringToHash("Push");
const int kDance1 = Animator::StringToHash("Dance1");
const int kDance2 = Animator::StringToHash("Dance2");
const int kDance3 = Animator::StringToHash("Dance3");
const int kDance4 = Animator::StringToHash("Dance4");

// A figure reaches about this far from a point this high above its feet, arms raised or
// swung out included.
constexpr float kReach = 1.8f;
constexpr float kMiddleHeight = 1.1f;

// Replaces the bone's whole local rotation, so an axis left at 0 is reset; a missing bone is
// skipped.
void Turn(const Ref<Transform>& bone, float x, float z) {
    if (bone) bone->SetLocalRotation(Quaternion::Euler(x, 0.0f, z));
}

// What the main camera sees this frame, worked out once for every figure that asks; none
// without a camera.
const ViewVolume* ThisFramesView() {
    static std::optional<ViewVolume> view;
    static std::uint64_t frame = 0;
    static const Camera* seenBy = nullptr;
    const Camera* camera = Camera::main();
    if (!camera) return nullptr;
    if (!view || frame != Time::frameCount() || seenBy != camera) {
        view = camera->viewVolume();
        frame = Time::frameCount();
        seenBy = camera;
    }
    return &*view;
}

}  // namespace

void BodyPose::Start() {
    animator_ = GetComponentInChildren<Animator>(true);
    if (Hips) hipsRest_ = Hips->localPosition();
}

// A figure nobody can see keeps its last pose: most of a long line and of the crowd stand
// behind the camera or beyond the far plane, and posing them is most of a frame.
void BodyPose::LateUpdate() {
    if (!animator_) return;
    const ViewVolume* view = ThisFramesView();
    if (view && !view->Sees(transform()->position() + Vector3::up() * kMiddleHeight, kReach)) {
        return;
    }
    const AnimatorStateInfo state = animator_->GetCurrentAnimatorStateInfo(0);
    const float loop = state.normalizedTime - std::floor(state.normalizedTime);
    Apply(PoseFor(state.shortNameHash, kTau * loop));
}

// A leg swung back by a negative angle about x, an arm forward likewise: rotating the bone
// by -a about x carries what hangs below it toward +z, the way the figure faces.
BodyPose::Pose BodyPose::PoseFor(int stateHash, float phase) {
    const float s = std::sin(phase);
    Pose pose;
    if (stateHash == kRun) {
        pose.lean = 8.0f;
        pose.leftLegX = 38.0f * s;
        pose.rightLegX = -38.0f * s;
        pose.leftArmX = -32.0f * s;
        pose.rightArmX = 32.0f * s;
        // Highest as the legs pass each other and zero at full stride, so the hips rise twice per
        // loop.
        pose.bounce = 0.06f * std::fabs(std::cos(phase));
    } else if (stateHash == kPush) {
        pose.lean = 24.0f;
        pose.leftArmX = pose.rightArmX = -75.0f + 6.0f * s;
        pose.leftLegX = 22.0f * s;
        pose.rightLegX = -22.0f * s;
        pose.bounce = 0.03f * std::fabs(std::cos(phase));
    } else if (stateHash == kDance1 || stateHash == kDance3) {
        pose.leftArmZ = -140.0f + 20.0f * s;
        // The same sign on both swings sways the arms together, to -120 and 160 at the sine's
        // peak.
        pose.rightArmZ = 140.0f + 20.0f * s;
        pose.bounce = 0.1f * std::fabs(std::sin(2.0f * phase));
    } else if (stateHash == kDance2 || stateHash == kDance4) {
        pose.leftArmX = -150.0f + 40.0f * s;
        pose.rightArmX = -150.0f - 40.0f * s;
        pose.leftLegX = 12.0f * s;
        pose.rightLegX = -12.0f * s;
        pose.bounce = 0.08f * std::fabs(s);
    } else {
        // Standing: a slow breath in the arms.
        pose.leftArmZ = -4.0f - 2.0f * s;
        pose.rightArmZ = 4.0f + 2.0f * s;
    }
    return pose;
}

void BodyPose::Apply(const Pose& pose) {
    // Added to the stored rest, not the current position, or the hips would climb each frame.
    if (Hips) Hips->SetLocalPosition(hipsRest_ + Vector3(0.0f, pose.bounce, 0.0f));
    Turn(Spine, pose.lean, 0.0f);
    Turn(LeftArm, pose.leftArmX, pose.leftArmZ);
    Turn(RightArm, pose.rightArmX, pose.rightArmZ);
    Turn(LeftLeg, pose.leftLegX, 0.0f);
    Turn(RightLeg, pose.rightLegX, 0.0f);
}
