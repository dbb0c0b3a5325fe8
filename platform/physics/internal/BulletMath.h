#pragma once

#include <LinearMath/btTransform.h>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

// Conversions between the engine's math and Bullet's. Both use the same quaternion convention,
// so values cross component for component. Inline: the step converts every contact point.
inline btVector3 ToBullet(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}

inline btQuaternion ToBullet(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}

inline btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

inline Vector3 FromBullet(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}

inline Quaternion FromBullet(const btQuaternion& q) {
    return Quaternion(q.x(), q.y(), q.z(), q.w());
}

// Bullet damps a velocity by (1 - damping)^dt; the game's drag takes the fraction drag * dt off
// it in each fixed step. This is the Bullet damping that does the same at the fixed step.
float BulletDamping(float drag);
