/*
 * Keeps the physics world informed of a collider: enabling and disabling add and remove it, and a
 * changed trigger flag or centre marks its shape for rebuilding. The setters build nothing
 * themselves, so several changes in a row only repeat the mark.
 */
#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/PhysicsWorld.h"

Collider::Collider() = default;

Collider::~Collider() = default;

void Collider::SetIsTrigger(bool isTrigger) {
    if (isTrigger_ == isTrigger) return;
    isTrigger_ = isTrigger;
    MarkShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
    // Game code may set the same value every frame; only a real change rebuilds the shape.
    if (center.x == center_.x && center.y == center_.y && center.z == center_.z) return;
    center_ = center;
    MarkShapeChanged();
}

void Collider::MarkShapeChanged() {
    // The flag is set even when there is no world to notify, so the change stays recorded on the
    // collider.
    shapeChanged_ = true;
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->NoteShapeChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (Transform* t = transform(); t; t = t->parent()) {
        Rigidbody* body = t->gameObject()->GetComponent<Rigidbody>();
        // A disabled body does not end the search; a body further up can still be the one.
        if (body && body->isActiveAndEnabled()) return body;
    }
    return nullptr;
}

void Collider::OnEnable() {
    PhysicsWorld::Get().AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->RemoveCollider(*this);
}
