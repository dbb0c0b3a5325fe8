/*
 * Turns radius, height and axis into a Bullet capsule. The setters store only a real change and
 * mark the shape; BuildShape then works from the stored values and the scale it is given.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"

namespace {

// Keeps a zero radius or scale from making a shape with no thickness.
constexpr float kMinRadius = 0.0005f;

float AxisValue(const Vector3& v, int axis) {
    return axis == CapsuleCollider::kAxisX ? v.x : (axis == CapsuleCollider::kAxisY ? v.y : v.z);
}

}  // namespace

void CapsuleCollider::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (height == height_) return;
    height_ = height;
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < kAxisX || axis > kAxisZ) {
        Log::Error("a capsule's direction must be 0, 1 or 2, not " + std::to_string(axis));
        return;
    }
    if (axis == direction_) return;
    direction_ = axis;
    MarkShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale) const {
    // The radius follows the larger of the two scales across the axis.
    const float across =
        Mathf::Max(AxisValue(scale, (direction_ + 1) % 3), AxisValue(scale, (direction_ + 2) % 3));
    const float radius = Mathf::Max(Mathf::Abs(radius_) * across, kMinRadius);
    const float height = Mathf::Abs(height_) * AxisValue(scale, direction_);
    // Bullet wants the length between the centres of the round ends. The default capsule along Y
    // at scale (2, 3, 1) has radius 1 and height 6, which leaves 4; the clamp keeps a short
    // capsule from getting a negative length.
    const float straight = Mathf::Max(height - 2.0f * radius, 0.0f);
    if (direction_ == kAxisX) return std::make_unique<btCapsuleShapeX>(radius, straight);
    if (direction_ == kAxisZ) return std::make_unique<btCapsuleShapeZ>(radius, straight);
    // Bullet's plain capsule stands along Y.
    return std::make_unique<btCapsuleShape>(radius, straight);
}
