#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/ContactHearing.h"
#include "platform/physics/PhysicsMaterial.h"

class Transform;
class btCollisionObject;
class btCollisionShape;
class Rigidbody;

// The shape an object has for physics, scaled by its transform's lossyScale. A collider on an
// object with a Rigidbody, or below one, moves with that body; one with no Rigidbody above it
// is static. A trigger reports what enters and leaves it and stops nothing. Changes to size,
// centre or trigger made at run time apply before the next physics step.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);
    // The middle of the shape in the object's own space.
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    // Applies to contacts made from the next step on.
    const PhysicsMaterial& material() const { return material_; }
    void SetMaterial(const PhysicsMaterial& material) { material_ = material; }
    // The body this collider moves with: the nearest enabled Rigidbody on its object or above.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // For subclasses whose size changed.
    void MarkShapeChanged();

private:
    friend class PhysicsWorld;
    friend class ContactDispatcher;

    // The shape at the given (non-negative) world scale, centred on the origin.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const = 0;

    bool isTrigger_ = false;
    Vector3 center_;
    PhysicsMaterial material_;

    // Kept by the physics world while the collider is enabled.
    std::unique_ptr<btCollisionShape> shape_;
    // Its own Bullet object when static or a trigger; a solid collider of a body is a part of
    // the body's shape instead.
    std::unique_ptr<btCollisionObject> object_;
    Ref<Rigidbody> home_;
    Vector3 builtScale_;
    Vector3 partPosition_;  // the centre in the body's frame, for a part of a body
    Quaternion partRotation_;
    std::uint64_t serial_ = 0;  // creation order in the world, for a deterministic pair order
    // What Prepare reads of a collider it looks at, side by side: the transform is kept here
    // so the check does not go through the object.
    Transform* ownTransform_ = nullptr;
    std::uint64_t seenChange_ = 0;
    std::uint64_t enableOrder_ = 0;  // its place in the world's list of enabled colliders
    int factsSlot_ = -1;             // in the world's packed facts, while enabled
    bool attached_ = false;          // in Bullet as its own object or as a part of its home body
    bool shapeChanged_ = true;
    bool homeChanged_ = true;
    // With a home body it moves with that body and is looked at before every step; static,
    // it is looked at only once its transform is watched to have moved.
    bool moving_ = false;
    bool watching_ = false;   // a watch on ownTransform_ is held
    ContactHearing hearing_;  // of its object, kept by the contact dispatcher
};
