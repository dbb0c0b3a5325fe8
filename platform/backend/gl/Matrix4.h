#pragma once

#include <array>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

class Transform;

// A 4 x 4 affine matrix, column-major as OpenGL takes it: m[column * 4 + row].
struct Matrix4 {
    std::array<float, 16> m{};

    // Scales, then rotates, then translates, as a transform places its local space.
    static Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    // From an object's local space to the world, through every parent.
    static Matrix4 LocalToWorld(const Transform& transform);
    // The matrix whose columns are the given axes and origin.
    static Matrix4 FromAxes(const Vector3& x, const Vector3& y, const Vector3& z,
                            const Vector3& origin);

    Vector3 MultiplyPoint(const Vector3& p) const;
    // Of the upper 3 x 3: negative when the matrix mirrors what it carries.
    float Determinant3() const;
    // Without the translation.
    Vector3 MultiplyDirection(const Vector3& d) const;
    Vector3 Column(int index) const {
        return Vector3(m[index * 4], m[index * 4 + 1], m[index * 4 + 2]);
    }
};

Matrix4 operator*(const Matrix4& a, const Matrix4& b);
