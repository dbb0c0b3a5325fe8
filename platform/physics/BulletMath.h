#pragma once

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

class btQuaternion;
class btTransform;
class btVector3;

// Conversions between the engine's math and Bullet's. Both use the same quaternion convention,
// so values cross component for component.
btVector3 ToBullet(const Vector3& v);
btQuaternion ToBullet(const Quaternion& q);
btTransform ToBullet(const Vector3& position, const Quaternion& rotation);
Vector3 FromBullet(const btVector3& v);
Quaternion FromBullet(const btQuaternion& q);

// Bullet damps a velocity by (1 - damping)^dt; the game's drag takes the fraction drag * dt off
// it in each fixed step. This is the Bullet damping that does the same at the fixed step.
float BulletDamping(float drag);
