#pragma once

#include "platform/physics/Collider.h"

// A ball. A non-uniform scale makes it no egg: the largest scale axis sets the radius.
class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

private:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

    float radius_ = 0.5f;
};
