#pragma once

#include "platform/engine/Vector3.h"

class Collider;
class Rigidbody;
class Transform;

// Where a ray met a collider. The pointers are valid for the frame of the cast.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;  // of the surface hit, unit length
    float distance = 0.0f;
    Collider* collider = nullptr;
    // The body's transform when the collider moves with one, else the collider's own.
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;
};
