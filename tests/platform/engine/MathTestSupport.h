#pragma once

#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "platform/engine/Color.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

// Failures print the values instead of raw bytes.
inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// Rotations chain several sines and cosines, so they are compared a little looser than the
// 1e-5 the equality operators use.
constexpr float kRotationTolerance = 1e-4f;

inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                       float tolerance = kRotationTolerance) {
    if ((actual - expected).magnitude() <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << ::testing::PrintToString(actual)
                                         << ", expected " << ::testing::PrintToString(expected);
}

// Same rotation: both turn each axis the same way, whichever sign the quaternions carry.
inline ::testing::AssertionResult SameRotation(const Quaternion& actual,
                                               const Quaternion& expected) {
    for (const Vector3& axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
        if (!Near(actual * axis, expected * axis)) {
            return ::testing::AssertionFailure()
                   << "got " << ::testing::PrintToString(actual) << ", expected "
                   << ::testing::PrintToString(expected) << " (they differ on axis "
                   << ::testing::PrintToString(axis) << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

inline float Length(const Quaternion& q) {
    return std::sqrt(Quaternion::Dot(q, q));
}
