/*
 * Lifts the object along half a sine wave after a kick, with age_ as both timer and switch.
 */
#include "presentation/Bump.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace {
constexpr float kPi = 3.14159265f;
}  // namespace

void Bump::Kick() {
    // Taken once, so a kick in mid-jolt cannot record a raised position as the rest.
    if (!hasRest_) {
        rest_ = transform()->localPosition();
        hasRest_ = true;
    }
    age_ = 0.0f;
}

void Bump::Update() {
    if (age_ < 0.0f) return;
    age_ += Time::deltaTime();
    if (age_ >= Duration) {
        age_ = -1.0f;
        transform()->SetLocalPosition(rest_);
        return;
    }
    // With the defaults the peak of 0.15 comes at 0.125 s.
    const float lift = Height * std::sin(kPi * age_ / Duration);
    transform()->SetLocalPosition(rest_ + Vector3(0.0f, lift, 0.0f));
}
