/*
 * Holds the Vector2 operations that need a square root or the Mathf clamp; the rest is constexpr
 * in the header. Normalizing and clamping length build on magnitude.
 */
#include "platform/engine/Vector2.h"

#include <cmath>

#include "platform/engine/Mathf.h"

namespace {
constexpr float kMinNormalizable = 1e-5f;
}

float Vector2::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

Vector2 Vector2::normalized() const {
    const float length = magnitude();
    return length > kMinNormalizable ? *this / length : zero();
}

float Vector2::Distance(const Vector2& a, const Vector2& b) {
    return (a - b).magnitude();
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target,
                             float maxDistanceDelta) {
    const Vector2 toTarget = target - current;
    const float distance = toTarget.magnitude();
    // A step that would reach the target returns it exactly, and the zero test guards the division
    // below.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + toTarget / distance * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    // Comparing squares avoids a root for short vectors. Otherwise (3, 4) limited to 2 becomes
    // (1.2, 1.6).
    if (v.sqrMagnitude() <= maxLength * maxLength) return v;
    return v.normalized() * maxLength;
}
