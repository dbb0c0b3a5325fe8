/*
 * Each update sets rotation and height afresh from the accumulated time and the starting position,
 * so no drift builds up in the transform.
 */
#include "presentation/Spin.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace {
constexpr float kTau = 6.2831853f;
}  // namespace

void Spin::Start() {
    rest_ = transform()->localPosition();
}

void Spin::Update() {
    time_ += Time::deltaTime();
    transform()->SetLocalRotation(Quaternion::Euler(0.0f, DegreesPerSecond * time_, 0.0f));
    // One full sine period takes 1 / BobsPerSecond seconds, about 0.83 at the default 1.2.
    const float bob = BobHeight * std::sin(kTau * BobsPerSecond * time_);
    transform()->SetLocalPosition(rest_ + Vector3(0.0f, bob, 0.0f));
}
