#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/ContactHearing.h"

class Collider;
class Transform;
class btCompoundShape;
class btRigidBody;

// Freezes for Rigidbody::SetConstraints, combined as a mask: 114 keeps the X position and every
// rotation. Each freeze is along or about a world axis.
struct RigidbodyConstraints {
    static constexpr int None = 0;
    static constexpr int FreezePositionX = 2;
    static constexpr int FreezePositionY = 4;
    static constexpr int FreezePositionZ = 8;
    static constexpr int FreezePosition = 14;
    static constexpr int FreezeRotationX = 16;
    static constexpr int FreezeRotationY = 32;
    static constexpr int FreezeRotationZ = 64;
    static constexpr int FreezeRotation = 112;
    static constexpr int FreezeAll = 126;
};

// Makes its object a simulated body: gravity, forces and contacts move it, and the physics step
// writes its pose into the transform. The colliders on the object and below it are its shape.
// A kinematic body moves only where game code puts it (by its transform, or MovePosition for a
// move that pushes what it meets) and still reports contacts and triggers. Game code that writes
// the transform of a dynamic body teleports it before the next step.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Kilograms; a mass that is not positive is refused with a log line.
    float mass() const { return mass_; }
    void SetMass(float mass);
    // The fraction of speed lost per second, roughly; 0 keeps it all.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool isKinematic);
    // A mask of RigidbodyConstraints.
    int constraints() const { return constraints_; }
    void SetConstraints(int constraints);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;

    // The body's pose in the simulation.
    Vector3 position() const;
    Quaternion rotation() const;
    // Moves a kinematic body there in the next step, at the speed that takes it there, so it
    // pushes dynamic bodies out of its way; a dynamic body is teleported.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class ContactDispatcher;

    // Pushes every setting into the Bullet body; its shape must be in place.
    void ApplySettings();
    void ApplyMass();
    void ApplyConstraints();
    void ApplyDamping();
    void ApplyGravity();
    // Leaves the body with no parts, as it must be before any of them changes.
    void UseNoShape();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    // Every body loses a little of its spin, as bodies tumbling on a road should.
    static constexpr float kAngularDrag = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    int constraints_ = RigidbodyConstraints::None;

    // Kept by the physics world while the body is enabled.
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;  // when the parts are not one shape at the origin
    // Its solid colliders, in the order they joined; each leaves before it is disabled.
    std::vector<Collider*> parts_;
    std::optional<Vector3> movePosition_;
    std::optional<Quaternion> moveRotation_;
    Transform* ownTransform_ = nullptr;  // its transform, kept by the world while enabled
    std::uint64_t seenChange_ = 0;
    int factsSlot_ = -1;  // in the world's packed facts, while enabled
    int serial_ = 0;      // marks the body's Bullet objects, so they never collide with each other
    bool inBullet_ = false;
    bool rebuild_ = true;  // its shape, kind or parts changed
    bool activeBeforeStep_ = false;
    bool writeBack_ = false;  // a kinematic body moved by MovePosition this step
    ContactHearing hearing_;  // of its object, kept by the contact dispatcher
};
