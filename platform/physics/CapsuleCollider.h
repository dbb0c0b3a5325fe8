#pragma once

#include "platform/physics/Collider.h"

// A cylinder with round ends, along one of the object's axes. The height runs from tip to tip;
// a height below twice the radius leaves a ball.
class CapsuleCollider : public Collider {
public:
    static constexpr int kAxisX = 0;
    static constexpr int kAxisY = 1;
    static constexpr int kAxisZ = 2;

    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    // 0 for X, 1 for Y, 2 for Z; anything else is refused with a log line.
    int direction() const { return direction_; }
    void SetDirection(int axis);

private:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = kAxisY;
};
