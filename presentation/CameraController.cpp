/*
 * Moves the camera rig toward its target plus an offset that itself eases toward TargetOffset, so
 * a new framing is asked for by changing TargetOffset alone. Update and JumpToTarget both take the
 * target's position from FollowedPoint, one easing the rig there and the other placing it. Shaking
 * moves the first child instead, so it never disturbs the rig's own position.
 */
#include "presentation/CameraController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

void CameraController::Awake() {
    // Both start equal, so the rig opens on NormalOffset without a blend; NormalOffset must be set
    // before this runs.
    TargetOffset = CurrentOffset = NormalOffset;
}

void CameraController::Update() {
    if (!Target) return;
    const float dt = Time::smoothDeltaTime();
    // At a switch speed of 1 and a step of 0.02 s, the offset covers 4% of the way left.
    CurrentOffset = Vector3::Lerp(CurrentOffset, TargetOffset, dt * OffsetSwitchSpeed * 2.0f);
    const Vector3 followed = FollowedPoint(dt);
    const Vector3 goal = followed + CurrentOffset * Zoom;
    if (SmoothFollow) {
        transform()->SetPosition(
            Vector3::Lerp(transform()->position(), goal, 2.0f * dt * SmoothFollowSpeed));
    } else {
        transform()->SetPosition(goal);
    }
    LookAtTarget(followed);
}

void CameraController::JumpToTarget() {
    if (!Target) return;
    // Forgets the eased height, so FollowedPoint starts from the target's present height instead
    // of easing from the old one.
    heightKnown_ = false;
    const Vector3 followed = FollowedPoint(0.0f);
    transform()->SetPosition(followed + CurrentOffset * Zoom);
    LookAtTarget(followed);
}

Vector3 CameraController::FollowedPoint(float dt) {
    Vector3 point = Target->position();
    if (HeightSmoothTime <= 0.0f) return point;
    if (!heightKnown_) {
        followedHeight_ = point.y;
        heightSpeed_ = 0.0f;
        heightKnown_ = true;
    }
    followedHeight_ = Mathf::SmoothDamp(followedHeight_, point.y, heightSpeed_, HeightSmoothTime,
                                        Mathf::Infinity, dt);
    point.y = followedHeight_;
    return point;
}

void CameraController::LookAtTarget(const Vector3& followed) {
    if (Lookat) transform()->LookAt(followed + LookatShift, Vector3::up());
}

void CameraController::Shake(float Duration, float Frequency, float Amplitude) {
    StartCoroutine(iShake(Duration, Frequency, Amplitude));
}

Routine CameraController::iShake(float Duration, float Frequency, float Amplitude) {
    // A frequency of zero or less gives no meaningful count of steps: only recentre.
    const int count = Frequency > 0.0f ? static_cast<int>(Duration / Frequency) : 0;
    // The defaults, 0.2 s at one jolt every 0.02 s, give 10 jolts.
    for (int i = 0; i < count; ++i) {
        SetShakeOffset(Random::InsideUnitSphere() * Amplitude);
        co_await WaitForSeconds{Frequency};
    }
    // Overlapping shakes share the child: the first to end recentres it until the other's next
    // jolt.
    SetShakeOffset(Vector3::zero());
}

void CameraController::SetShakeOffset(const Vector3& offset) {
    if (Transform* child = transform()->GetChild(0)) child->SetLocalPosition(offset);
}
