#include "platform/engine/Mathf.h"

#include <cmath>

float Mathf::Repeat(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    const float wrapped = t - std::floor(t / length) * length;
    // Rounding can land a tiny negative t exactly on length, which belongs to the next turn.
    return wrapped >= length || wrapped < 0.0f ? 0.0f : wrapped;
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    // A critically damped spring, integrated with a cubic fit of exp(-omega * dt) so that any
    // frame length stays stable.
    const float time = Max(0.0001f, smoothTime);
    const float omega = 2.0f / time;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * time;
    // Limiting the gap makes a distant target pull no harder than a nearer one, which is how
    // maxSpeed takes effect.
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float clampedTarget = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = clampedTarget + (change + temp) * decay;
    const bool wasBelow = target - current > 0.0f;
    if (wasBelow == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}
