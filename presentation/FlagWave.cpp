/*
 * Turns a sine of accumulated frame time into a local yaw; at the defaults one full sway takes
 * about 1.67 seconds.
 */
#include "presentation/FlagWave.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace {
constexpr float kTau = 6.2831853f;
}  // namespace

void FlagWave::Update() {
    time_ += Time::deltaTime();
    const float angle = DegreesEachWay * std::sin(kTau * CyclesPerSecond * time_ + Phase);
    transform()->SetLocalRotation(Quaternion::Euler(0.0f, angle, 0.0f));
}
