/*
 * Solves (1 - damping)^step = 1 - drag * step for damping, clamped so that a huge drag gives 1.
 */
#include "platform/physics/internal/BulletMath.h"

#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"

float BulletDamping(float drag) {
    constexpr float kStep = TimeState::kFixedStep;
    const float keptPerStep = Mathf::Clamp01(1.0f - drag * kStep);
    return 1.0f - std::pow(keptPerStep, 1.0f / kStep);
}
