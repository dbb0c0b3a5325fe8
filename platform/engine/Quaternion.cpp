#include "platform/engine/Quaternion.h"

#include <cmath>

#include "platform/engine/Mathf.h"

namespace {

// Below this the axis of a rotation is lost in rounding.
constexpr float kMinAxisLength = 1e-6f;
// The squared lengths whose root rounds to exactly 1: 1 itself and the float just above it.
// Dividing by that root changes nothing, so such a quaternion is already its own normal.
constexpr float kJustAboveOne = 1.0f + 1.0f / 8388608.0f;
// Slerp falls back to a normalized lerp when the ends are this close: the sine it divides by
// is then too small to trust.
constexpr float kSlerpLinearDot = 0.9995f;

struct Basis {
    Vector3 right, up, forward;
};

// The rotation whose columns are the given orthonormal axes.
Quaternion FromBasis(const Basis& b) {
    const float m00 = b.right.x, m01 = b.up.x, m02 = b.forward.x;
    const float m10 = b.right.y, m11 = b.up.y, m12 = b.forward.y;
    const float m20 = b.right.z, m21 = b.up.z, m22 = b.forward.z;
    const float trace = m00 + m11 + m22;
    // Divide by the largest of the four candidates so the square root never nears zero.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        return Quaternion((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s);
    }
    if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        return Quaternion(0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s);
    }
    if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        return Quaternion((m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s);
    }
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    return Quaternion((m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s);
}

// An angle in degrees wrapped into [0, 360).
float WrapDegrees(double degrees) {
    return Mathf::Repeat(static_cast<float>(degrees), 360.0f);
}

Vector3 AnyPerpendicular(const Vector3& v) {
    const Vector3 candidate = Vector3::Cross(v, Vector3::right());
    if (candidate.sqrMagnitude() > 1e-6f) return candidate.normalized();
    return Vector3::Cross(v, Vector3::up()).normalized();
}

}  // namespace

Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = normalized();
    const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    // The rotation matrix entries the decomposition of Ry * Rx * Rz needs.
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    const double cosX = std::sqrt(m10 * m10 + m11 * m11);
    const double ex = std::atan2(-m12, cosX);
    double ey = 0.0;
    double ez = 0.0;
    if (cosX > 1e-6) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down, y and z turn about the same axis: put it all in y.
        ey = std::atan2(-m20, m00);
    }
    constexpr double toDegrees = 180.0 / 3.14159265358979323846;
    return Vector3(WrapDegrees(ex * toDegrees), WrapDegrees(ey * toDegrees),
                   WrapDegrees(ez * toDegrees));
}

Quaternion Quaternion::normalized() const {
    return Normalize(*this);
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const float length = axis.magnitude();
    if (length < kMinAxisLength) return identity();
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const Vector3 v = axis * (std::sin(half) / length);
    return Quaternion(v.x, v.y, v.z, std::cos(half));
}

// The turn about y, then x, then z, multiplied out: the same rotation as the product of the
// three single-axis turns, in three sines and cosines and no quaternion products.
//
// With no turn about y (a limb swung and lifted) the sine and cosine of its half angle are
// known without asking: the half angle itself (a zero of y's sign, as the sine gives it) and 1.
// Two sines and cosines then do, and the products come out bit for bit the same.
Quaternion Quaternion::Euler(float x, float y, float z) {
    const float hx = x * Mathf::Deg2Rad * 0.5f;
    const float hy = y * Mathf::Deg2Rad * 0.5f;
    const float hz = z * Mathf::Deg2Rad * 0.5f;
    const float sx = std::sin(hx), cx = std::cos(hx);
    const float sz = std::sin(hz), cz = std::cos(hz);
    const bool level = y == 0.0f;
    const float sy = level ? hy : std::sin(hy);
    const float cy = level ? 1.0f : std::cos(hy);
    return Quaternion(cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz,
                      cy * cx * sz - sy * sx * cz, cy * cx * cz + sy * sx * sz);
}

Quaternion Quaternion::Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 f = from.normalized();
    const Vector3 t = to.normalized();
    if (f.sqrMagnitude() == 0.0f || t.sqrMagnitude() == 0.0f) return identity();
    const float d = Vector3::Dot(f, t);
    if (d < -1.0f + 1e-6f) {
        // Opposite directions: any axis at right angles to both gives a half turn.
        const Vector3 axis = AnyPerpendicular(f);
        return Quaternion(axis.x, axis.y, axis.z, 0.0f);
    }
    // The quaternion halfway between identity and the full turn: (cross, 1 + dot), normalized.
    const Vector3 c = Vector3::Cross(f, t);
    return Normalize(Quaternion(c.x, c.y, c.z, 1.0f + d));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    const Vector3 right = Vector3::Cross(up, f);
    if (right.sqrMagnitude() < 1e-10f) return FromToRotation(Vector3::forward(), f);
    const Vector3 r = right.normalized();
    return Normalize(FromBasis({r, Vector3::Cross(f, r), f}));
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float lengthSquared = Dot(q, q);
    if (lengthSquared == 0.0f) return identity();
    return Quaternion(-q.x / lengthSquared, -q.y / lengthSquared, -q.z / lengthSquared,
                      q.w / lengthSquared);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The turn taking a to b, measured with atan2 so tiny angles are not rounded to zero.
    const Quaternion r = Inverse(a) * b;
    const float vectorLength = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(vectorLength, Mathf::Abs(r.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float d = Dot(a, b);
    // q and -q are the same rotation; pick the one on a's side so the short way is taken.
    const float sign = d < 0.0f ? -1.0f : 1.0f;
    d *= sign;
    if (d > kSlerpLinearDot) return LerpUnclamped(a, b, t);
    const float theta = std::acos(d);
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta * sign;
    return Normalize(Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                                a.w * wa + b.w * wb));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t;
    const float wb = t * sign;
    return Normalize(Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                                a.w * wa + b.w * wb));
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float lengthSquared = Dot(q, q);
    // Many turns handed in are unit already (a limb's turn made from its angles): those are
    // kept as they are, without the root and the divisions, bit for bit what dividing gives.
    if (lengthSquared >= 1.0f && lengthSquared <= kJustAboveOne) return q;
    const float length = std::sqrt(lengthSquared);
    if (length < kMinAxisLength) return identity();
    return Quaternion(q.x / length, q.y / length, q.z / length, q.w / length);
}

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return Quaternion(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                      a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                      a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                      a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
}

Vector3 operator*(const Quaternion& q, const Vector3& v) {
    // v + 2w(u x v) + 2u x (u x v), with u the vector part: q v q* without building q*.
    const Vector3 u(q.x, q.y, q.z);
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

bool operator==(const Quaternion& a, const Quaternion& b) {
    return Mathf::Abs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f;
}
