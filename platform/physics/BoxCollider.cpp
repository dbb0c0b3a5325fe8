#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "platform/engine/Mathf.h"
#include "platform/physics/internal/BulletMath.h"

namespace {

// Bullet cannot collide a box thinner than this; a flat box stays this thick.
constexpr float kMinHalfExtent = 0.0005f;

}  // namespace

void BoxCollider::SetSize(const Vector3& size) {
    if (size.x == size_.x && size.y == size_.y && size.z == size_.z) return;
    size_ = size;
    MarkShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) const {
    const Vector3 half(Mathf::Max(Mathf::Abs(size_.x) * scale.x * 0.5f, kMinHalfExtent),
                       Mathf::Max(Mathf::Abs(size_.y) * scale.y * 0.5f, kMinHalfExtent),
                       Mathf::Max(Mathf::Abs(size_.z) * scale.z * 0.5f, kMinHalfExtent));
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // Bullet keeps the margin inside the box; a box thinner than twice the default margin needs
    // a smaller one or it would turn inside out.
    const float thinnest = std::min({half.x, half.y, half.z});
    box->setMargin(std::min(box->getMargin(), 0.5f * thinnest));
    return box;
}
