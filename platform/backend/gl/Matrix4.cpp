/*
 * Builds affine matrices from axes or from a transform's position, rotation and scale, chains them
 * up the parent links, and applies them to points and directions, treating vectors as columns, so
 * in a * b the right-hand b acts first.
 */
#include "platform/backend/gl/Matrix4.h"

#include "platform/engine/Transform.h"

Matrix4 Matrix4::FromAxes(const Vector3& x, const Vector3& y, const Vector3& z,
                          const Vector3& origin) {
    Matrix4 r;
    r.m = {x.x, x.y, x.z, 0.0f, y.x,      y.y,      y.z,      0.0f,
           z.x, z.y, z.z, 0.0f, origin.x, origin.y, origin.z, 1.0f};
    return r;
}

Matrix4 Matrix4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    return FromAxes(rotation * Vector3(scale.x, 0.0f, 0.0f),
                    rotation * Vector3(0.0f, scale.y, 0.0f),
                    rotation * Vector3(0.0f, 0.0f, scale.z), position);
}

// Recurses up to the root on every call. The local matrix stands on the right, so an object's own
// placement is applied before its parent's.
Matrix4 Matrix4::LocalToWorld(const Transform& transform) {
    const Matrix4 local =
        TRS(transform.localPosition(), transform.localRotation(), transform.localScale());
    const Transform* parent = transform.parent();
    return parent ? LocalToWorld(*parent) * local : local;
}

Vector3 Matrix4::MultiplyPoint(const Vector3& p) const {
    return Vector3(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                   m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                   m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
}

Vector3 Matrix4::MultiplyDirection(const Vector3& d) const {
    return Vector3(m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z,
                   m[2] * d.x + m[6] * d.y + m[10] * d.z);
}

// The triple product of the three axes: an unrotated scale of (2, 3, 4) gives 24, and (-1, 1, 1)
// gives -1.
float Matrix4::Determinant3() const {
    return Vector3::Dot(Column(0), Vector3::Cross(Column(1), Column(2)));
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 r;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[column * 4 + k];
            r.m[column * 4 + row] = sum;
        }
    }
    return r;
}
