/*
 * Does the vector arithmetic that needs square roots, trigonometry or clamping, on plain values
 * with no shared state. Lengths come from magnitude(), and normalized() builds on it with a cutoff
 * for tiny vectors. SmoothDamp keeps its state in the caller's velocity, which must be passed back
 * in on the next step.
 */
#include "platform/engine/Vector3.h"

#include <cmath>

#include "platform/engine/Mathf.h"

namespace {
constexpr float kMinNormalizable = 1e-5f;
}

float Vector3::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

Vector3 Vector3::normalized() const {
    const float length = magnitude();
    return length > kMinNormalizable ? *this / length : zero();
}

float Vector3::Distance(const Vector3& a, const Vector3& b) {
    return (a - b).magnitude();
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target,
                             float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float distance = toTarget.magnitude();
    // The zero test matters for a negative maxDistanceDelta, which moves away from the target: at
    // distance 0 the division below would give NaN.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + toTarget / distance * maxDistanceDelta;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    if (from.sqrMagnitude() < 1e-12f || to.sqrMagnitude() < 1e-12f) return 0.0f;
    // atan2 keeps small angles exact where acos of a dot product near 1 loses them.
    return std::atan2(Cross(from, to).magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    if (v.sqrMagnitude() <= maxLength * maxLength) return v;
    return v.normalized() * maxLength;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    const float time = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / time;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: smoothTime 0.5 and deltaTime 0.25 give omega 4, x 1
    // and decay 1 / 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Limits the lag behind the target, so a far target is replaced by one at most maxSpeed * time
    // away.
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * time);
    const Vector3 clampedTarget = current - change;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 output = clampedTarget + (change + temp) * decay;
    // Past the target means the step would overshoot: stop on it instead.
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = zero();
    }
    return output;
}
