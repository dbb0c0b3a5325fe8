/*
 * Owns a btRigidBody and keeps it in line with the settings held in members: setters store a value
 * and the Apply methods push it to Bullet, some of them reading several members at once. Enabling
 * and disabling add the body to the physics world and take it out. Changing the kinematic state
 * raises a rebuild flag, and the Move methods only store their target; neither is carried out
 * here. Until the body is in Bullet, its pose is read from the Transform.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/internal/BulletScene.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace {

// The shape of a body with no solid colliders: it falls and turns but meets nothing.
btEmptyShape& NoShape() {
    // One instance serves all shapeless bodies, so it must not be changed for one of them.
    static btEmptyShape shape;
    return shape;
}

// Volume of the shape's bounding box in its own frame, used only as a weight: a sphere of radius 1
// counts as 8.
btScalar BoxVolume(const btCollisionShape& shape) {
    btVector3 low, high;
    shape.getAabb(btTransform::getIdentity(), low, high);
    const btVector3 extent = high - low;
    return extent.x() * extent.y() * extent.z();
}

// The parts share the mass by the volume of their boxes; each adds its own inertia plus the
// parallel-axis term for its offset. Rotated parts are treated as unrotated.
btVector3 CompoundInertia(const btCompoundShape& compound, btScalar mass) {
    btScalar totalVolume = 0;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        totalVolume += BoxVolume(*compound.getChildShape(i));
    }
    btVector3 inertia(0, 0, 0);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btCollisionShape& child = *compound.getChildShape(i);
        // Parts of volume 8 and 2 in a body of mass 10 get 8 and 2. If no part has volume, they
        // share equally, which avoids dividing by zero.
        const btScalar share = totalVolume > 0 ? BoxVolume(child) / totalVolume
                                               : btScalar(1) / compound.getNumChildShapes();
        const btScalar partMass = mass * share;
        btVector3 own;
        child.calculateLocalInertia(partMass, own);
        // Measured from the compound's origin, which Bullet takes as the centre of mass. A part of
        // mass 3 at (2, 0, 0) adds (0, 12, 12): nothing about the axis it lies on.
        const btVector3 d = compound.getChildTransform(i).getOrigin();
        inertia +=
            own + partMass * btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                       d.x() * d.x() + d.y() * d.y());
    }
    return inertia;
}

btVector3 LocalInertia(const btCollisionShape& shape, btScalar mass) {
    // btEmptyShape cannot work out an inertia, so it must be caught before the general call below.
    // A mass of 6 gives 1 about each axis.
    if (shape.getShapeType() == EMPTY_SHAPE_PROXYTYPE) {
        return btVector3(mass, mass, mass) / 6;  // a unit cube's
    }
    // Bullet's own result for a compound is that of one box around all of it, so the parts are
    // summed instead.
    if (shape.isCompound())
        return CompoundInertia(static_cast<const btCompoundShape&>(shape), mass);
    btVector3 inertia;
    shape.calculateLocalInertia(mass, inertia);
    return inertia;
}

// Bullet's factor for one axis: 0 when its freeze bit is set, otherwise 1.
btScalar Free(int constraints, int freeze) {
    return (constraints & freeze) ? 0 : 1;
}

}  // namespace

// There is no motion state, so Bullet reports no poses by itself. The inertia is left out of the
// construction info because ApplySettings sets it.
Rigidbody::Rigidbody() {
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, &NoShape());
    body_ = std::make_unique<btRigidBody>(info);
    ApplySettings();
}

// Defined here because destroying the owned btRigidBody needs its complete type.
Rigidbody::~Rigidbody() = default;

void Rigidbody::SetMass(float mass) {
    // Written as a negation so that NaN is refused too. A refused mass leaves the old one in
    // force.
    if (!(mass > 0.0f)) {
        Log::Error("a rigidbody's mass must be positive, not " + std::to_string(mass));
        return;
    }
    mass_ = mass;
    ApplyMass();
    // Bullet turns the acceleration into a force using the current mass, so this follows
    // ApplyMass: mass 2 under 9.81 weighs 19.62.
    ApplyGravity();
}

void Rigidbody::SetDrag(float drag) {
    if (drag < 0.0f) {
        Log::Error("a rigidbody's drag cannot be negative");
        return;
    }
    drag_ = drag;
    ApplyDamping();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    ApplyGravity();
    // Bullet does not move a sleeping body, so without this the change would go unseen until
    // something woke it.
    body_->activate();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    // Setting the same value again must not stop the body or force a rebuild.
    if (isKinematic_ == isKinematic) return;
    // The collision flags and Bullet's mass do not follow until ApplyMass next reads this.
    isKinematic_ = isKinematic;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    // Bullet keeps kinematic and dynamic bodies in different lists: the world re-adds it.
    rebuild_ = true;
}

void Rigidbody::SetConstraints(int constraints) {
    constraints_ = constraints;
    ApplyConstraints();
}

Vector3 Rigidbody::velocity() const {
    return FromBullet(body_->getLinearVelocity());
}

// Bullet's factors hold forces and contacts off a frozen axis, not a velocity set directly, so
// the freeze is applied here too.
void Rigidbody::SetVelocity(const Vector3& velocity) {
    // Multiplied axis by axis: with X frozen, (3, 0, 2) becomes (0, 0, 2).
    body_->setLinearVelocity(ToBullet(velocity) * body_->getLinearFactor());
    body_->activate();
}

Vector3 Rigidbody::angularVelocity() const {
    return FromBullet(body_->getAngularVelocity());
}

Vector3 Rigidbody::position() const {
    // Outside Bullet the btRigidBody's own transform is not kept up to date, so the Transform
    // answers.
    if (!inBullet_) return transform()->position();
    return FromBullet(body_->getWorldTransform().getOrigin());
}

Quaternion Rigidbody::rotation() const {
    if (!inBullet_) return transform()->rotation();
    return FromBullet(body_->getWorldTransform().getRotation());
}

// Nothing moves yet, and position() does not show the target. A second call replaces the first.
void Rigidbody::MovePosition(const Vector3& position) {
    movePosition_ = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    moveRotation_ = rotation;
}

void Rigidbody::Sleep() {
    if (isKinematic_) return;
    // Cleared first, or the body would resume its old motion on waking.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    // Forced, so Bullet wakes the body whatever its collision flags say.
    if (!isKinematic_) body_->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return body_->getActivationState() == ISLAND_SLEEPING && !isKinematic_;
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().AddBody(*this);
}

void Rigidbody::OnDisable() {
    // Without a world there is nothing to leave.
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->RemoveBody(*this);
}

void Rigidbody::UseNoShape() {
    // The body must let go of the compound before it is freed, or it would point at a dead shape.
    // The inertia stays that of the old shape until ApplyMass runs.
    body_->setCollisionShape(&NoShape());
    compound_.reset();
}

void Rigidbody::ApplySettings() {
    // Mass goes before gravity, which Bullet scales by it.
    ApplyMass();
    ApplyConstraints();
    ApplyDamping();
    ApplyGravity();
    body_->setSleepingThresholds(BulletScene::kSleepingSpeed, BulletScene::kSleepingSpeed);
}

// Works out the inertia from the shape now set, so it has to run again after the shape, the mass
// or the kinematic state changes.
void Rigidbody::ApplyMass() {
    int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    // Bullet calls its contact-added callback only for objects with this flag.
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    // Bullet marks a body of zero mass static, which is what it needs for a kinematic one.
    if (isKinematic_) {
        body_->setMassProps(0, btVector3(0, 0, 0));
    } else {
        body_->setMassProps(mass_, LocalInertia(*body_->getCollisionShape(), mass_));
    }
    // setMassProps sets only the local inertia; this brings the world-space tensor in line with it
    // and the current rotation.
    body_->updateInertiaTensor();
}

void Rigidbody::ApplyConstraints() {
    using C = RigidbodyConstraints;
    const int c = constraints_;
    // Both factors act along world axes, not the body's own.
    body_->setLinearFactor(btVector3(Free(c, C::FreezePositionX), Free(c, C::FreezePositionY),
                                     Free(c, C::FreezePositionZ)));
    body_->setAngularFactor(btVector3(Free(c, C::FreezeRotationX), Free(c, C::FreezeRotationY),
                                      Free(c, C::FreezeRotationZ)));
    // What the body was doing along a newly frozen axis stops with the freeze.
    body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
    body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
}

void Rigidbody::ApplyDamping() {
    body_->setDamping(BulletDamping(drag_), BulletDamping(kAngularDrag));
}

void Rigidbody::ApplyGravity() {
    const PhysicsWorld* world = PhysicsWorld::Existing();
    const Vector3 gravity = world ? world->gravity() : PhysicsWorld::kDefaultGravity;
    // Otherwise Bullet would overwrite the body's gravity with its world's on adding it, undoing
    // useGravity_ = false. In return, a change of the world's gravity reaches the body only
    // through this method.
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(useGravity_ ? ToBullet(gravity) : btVector3(0, 0, 0));
}
