#pragma once

#include "platform/engine/Vector2.h"

// A position, direction or scale in the world: Y up, Z forward, X right.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
    // A plane point becomes a world point on z = 0.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0.0f) {}

    constexpr Vector2 xy() const { return Vector2(x, y); }

    float magnitude() const;
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // The unit vector in this direction, or zero for a vector too short to have one.
    Vector3 normalized() const;

    constexpr Vector3& operator+=(const Vector3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Cross(right, up) is forward, Cross(up, forward) is right.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    }
    static float Distance(const Vector3& a, const Vector3& b);
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return Vector3(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target,
                               float maxDistanceDelta);
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return Vector3(a.x * b.x, a.y * b.y, a.z * b.z);
    }
    // The unsigned angle between two directions in degrees, [0, 180]; 0 if either is zero.
    static float Angle(const Vector3& from, const Vector3& to);
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return Vector3(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z);
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return Vector3(a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z);
    }
    // The vector form of Mathf::SmoothDamp; maxSpeed limits the length of the step.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                              float smoothTime, float maxSpeed, float deltaTime);

    static constexpr Vector3 zero() { return Vector3(0.0f, 0.0f, 0.0f); }
    static constexpr Vector3 one() { return Vector3(1.0f, 1.0f, 1.0f); }
    static constexpr Vector3 up() { return Vector3(0.0f, 1.0f, 0.0f); }
    static constexpr Vector3 down() { return Vector3(0.0f, -1.0f, 0.0f); }
    static constexpr Vector3 forward() { return Vector3(0.0f, 0.0f, 1.0f); }
    static constexpr Vector3 back() { return Vector3(0.0f, 0.0f, -1.0f); }
    static constexpr Vector3 right() { return Vector3(1.0f, 0.0f, 0.0f); }
    static constexpr Vector3 left() { return Vector3(-1.0f, 0.0f, 0.0f); }
};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
    return Vector3(a.x + b.x, a.y + b.y, a.z + b.z);
}
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
    return Vector3(a.x - b.x, a.y - b.y, a.z - b.z);
}
constexpr Vector3 operator-(const Vector3& v) {
    return Vector3(-v.x, -v.y, -v.z);
}
constexpr Vector3 operator*(const Vector3& v, float s) {
    return Vector3(v.x * s, v.y * s, v.z * s);
}
constexpr Vector3 operator*(float s, const Vector3& v) {
    return Vector3(v.x * s, v.y * s, v.z * s);
}
constexpr Vector3 operator/(const Vector3& v, float s) {
    return Vector3(v.x / s, v.y / s, v.z / s);
}
// Equal when closer than 1e-5, so positions that went through different arithmetic still match.
constexpr bool operator==(const Vector3& a, const Vector3& b) {
    return (a - b).sqrMagnitude() < 1e-10f;
}
constexpr bool operator!=(const Vector3& a, const Vector3& b) {
    return !(a == b);
}
