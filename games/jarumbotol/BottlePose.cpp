/*
 * Computes the bottle's pose afresh each frame from the animator's state and progress, starting
 * from the scale stored in Awake, so nothing builds up and leaving a state restores the resting
 * pose.
 */
#include "games/jarumbotol/BottlePose.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Quaternion.h"
#include "platform/render/Animator.h"

namespace Tavoro::JarumBotol {

namespace {
constexpr float kRocks = 3.0f;  // back-and-forth swings over the state
}  // namespace

void BottlePose::Awake() {
    animator_ = GetComponent<Animator>();
    restScale_ = transform()->localScale();
}

void BottlePose::LateUpdate() {
    if (!animator_) return;
    const AnimatorStateInfo state = animator_->GetCurrentAnimatorStateInfo();
    const float t = std::clamp(state.normalizedTime, 0.0f, 1.0f);
    float swell = 0.0f;
    float rock = 0.0f;
    if (state.IsName("Scale")) swell = kSwell * std::sin(Mathf::PI * t);
    // The rock fades to nothing by t = 1; its first peak, at t = 1/12, is 12 * 11/12 = 11 degrees.
    if (state.IsName("Error"))
        rock = kRockAngle * (1.0f - t) * std::sin(2.0f * Mathf::PI * kRocks * t);
    transform()->SetLocalScale(restScale_ * (1.0f + swell));
    transform()->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, rock));
}

}  // namespace Tavoro::JarumBotol
