#pragma once

#include "platform/engine/Vector3.h"

// A rotation. Positive angles follow the left-hand rule of the world's frame: 90 degrees about
// up takes forward to right, 90 about right takes forward to down.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    // The default is no rotation, so an unset rotation never squashes what it is applied to.
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return Quaternion(0.0f, 0.0f, 0.0f, 1.0f); }

    // The angles Euler() turns back into this rotation, each in [0, 360). x is kept within a
    // quarter turn of 0; looking straight up or down, the whole turn about up goes into y.
    Vector3 eulerAngles() const;
    Quaternion normalized() const;

    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // Rotates z degrees about z, then x about x, then y about y: Ry * Rx * Rz.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& degrees);
    // The shortest rotation taking from's direction to to's; identity if either is zero.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // Faces forward with up as close to the given up as possible. A zero forward gives
    // identity; a forward parallel to up still turns forward the right way.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    static Quaternion Inverse(const Quaternion& q);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees of the smallest turn from a to b, [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Constant angular speed along the shortest arc.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Componentwise blend along the shortest arc, normalized: cheaper than Slerp, not even-paced.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Unit length; a quaternion too short to normalize becomes identity.
    static Quaternion Normalize(const Quaternion& q);
};

// a * b turns by b first, then by a.
Quaternion operator*(const Quaternion& a, const Quaternion& b);
Vector3 operator*(const Quaternion& q, const Vector3& v);
// Equal when they turn things the same way; q and -q are the same rotation.
bool operator==(const Quaternion& a, const Quaternion& b);
inline bool operator!=(const Quaternion& a, const Quaternion& b) {
    return !(a == b);
}
