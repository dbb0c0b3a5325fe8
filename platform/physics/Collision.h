#pragma once

#include <vector>

#include "platform/engine/Vector3.h"
#include "platform/physics/ContactPoint.h"

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What a contact event tells the receiver about the collider it touches. The pointers are valid
// for the length of the callback; keep a Ref to anything needed later.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the body the other collider moves with, or null if static
    // The other body's transform, or the other collider's when it is static.
    Transform* transform = nullptr;
    GameObject* gameObject = nullptr;  // the other collider's object
    // Empty in exit events.
    std::vector<ContactPoint> contacts;
    // The other body's velocity minus the receiver's, as they were just before the step (zero
    // in exit events).
    Vector3 relativeVelocity;
};
