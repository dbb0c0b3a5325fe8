/*
 * Defines a plain pair of floats with arithmetic that can run at compile time, apart from the
 * functions that need a root or a clamp, which are only declared here. Member operators change the
 * vector in place, while the free ones return a new value. Equality is approximate, which affects
 * how these values may be used as keys.
 */
#pragma once

// A point or direction in the plane: screen and viewport positions, touch deltas, UI sizes.
struct Vector2 {
    // Both start at zero, so a default vector equals zero().
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    float magnitude() const;
    // Enough for comparing lengths, and cheaper than magnitude(): (3, 4) gives 25.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // The unit vector in this direction, or zero for a vector too short to have one.
    Vector2 normalized() const;

    constexpr Vector2& operator+=(const Vector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // The divisor is not checked, so callers must rule out zero.
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    // Positive when the two point the same way, zero when perpendicular, negative when opposed.
    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b);
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    // A t outside 0 to 1 runs past the ends: from 0 to 10 at 1.5 gives 15. Lerp clamps t first.
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return Vector2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target,
                               float maxDistanceDelta);
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    // Multiplies component by component, unlike Dot, which sums the products.
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) {
        return Vector2(a.x * b.x, a.y * b.y);
    }

    static constexpr Vector2 zero() { return Vector2(0.0f, 0.0f); }
    static constexpr Vector2 one() { return Vector2(1.0f, 1.0f); }
    static constexpr Vector2 up() { return Vector2(0.0f, 1.0f); }
    static constexpr Vector2 down() { return Vector2(0.0f, -1.0f); }
    static constexpr Vector2 right() { return Vector2(1.0f, 0.0f); }
    static constexpr Vector2 left() { return Vector2(-1.0f, 0.0f); }
};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) {
    return Vector2(a.x + b.x, a.y + b.y);
}
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) {
    return Vector2(a.x - b.x, a.y - b.y);
}
constexpr Vector2 operator-(const Vector2& v) {
    return Vector2(-v.x, -v.y);
}
constexpr Vector2 operator*(const Vector2& v, float s) {
    return Vector2(v.x * s, v.y * s);
}
constexpr Vector2 operator*(float s, const Vector2& v) {
    return Vector2(v.x * s, v.y * s);
}
constexpr Vector2 operator/(const Vector2& v, float s) {
    return Vector2(v.x / s, v.y / s);
}
// Equal when closer than 1e-5, so values that went through different arithmetic still match.
constexpr bool operator==(const Vector2& a, const Vector2& b) {
    // The limit is 1e-5 squared, to match the squared length. Equality within a tolerance is not
    // transitive, so it does not suit hashing or exact lookups.
    return (a - b).sqrMagnitude() < 1e-10f;
}
constexpr bool operator!=(const Vector2& a, const Vector2& b) {
    // Defined through ==, so both share one tolerance and cannot disagree.
    return !(a == b);
}
