#pragma once

#include "platform/engine/Vector3.h"

class Collider;

// One point where two colliders touch, as seen by one of them.
struct ContactPoint {
    Vector3 point;
    // Points from the other surface toward the receiving object.
    Vector3 normal;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    // Negative while the two overlap.
    float separation = 0.0f;
};
