#pragma once

#include "platform/physics/Collider.h"

// A box, its edges along the object's axes.
class BoxCollider : public Collider {
public:
    // Edge lengths in the object's own space, before its scale.
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& size);

private:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

    Vector3 size_ = Vector3::one();
};
