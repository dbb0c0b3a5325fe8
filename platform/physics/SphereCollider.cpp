/*
 * Builds a Bullet sphere from a radius and a scale, and marks the shape changed when the radius
 * really changes.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/engine/Mathf.h"

namespace {

constexpr float kMinRadius = 0.0005f;

}  // namespace

void SphereCollider::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    MarkShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) const {
    const float largest = Mathf::Max(scale.x, Mathf::Max(scale.y, scale.z));
    // A radius of 0.5 at scale (1, 2, 3) gives 1.5; the floor prevents a zero-size sphere.
    return std::make_unique<btSphereShape>(Mathf::Max(Mathf::Abs(radius_) * largest, kMinRadius));
}
