/*
 * Carries vectors, rotations and transforms between the engine's types and Bullet's, and turns the
 * game's drag into Bullet's damping.
 */
#include "platform/physics/BulletMath.h"

#include <LinearMath/btTransform.h>

#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"

btVector3 ToBullet(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}

btQuaternion ToBullet(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}

btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

Vector3 FromBullet(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}

Quaternion FromBullet(const btQuaternion& q) {
    return Quaternion(q.x(), q.y(), q.z(), q.w());
}

float BulletDamping(float drag) {
    constexpr float kStep = TimeState::kFixedStep;
    const float keptPerStep = Mathf::Clamp01(1.0f - drag * kStep);
    // Bullet raises (1 - damping) to kStep, so the 1 / kStep power cancels out and leaves
    // keptPerStep. Drag 0 gives 0; drag * kStep of 1 or more gives 1.
    return 1.0f - std::pow(keptPerStep, 1.0f / kStep);
}
