/*
 * Builds plain Bullet bodies and steps them with no engine objects in between. The three ways to
 * add a body all end in AddBody, which fills Bullet's construction info, puts the body in the
 * world and keeps body and shape alive here. Bodies are never removed one by one, so an index
 * stays valid for the scene's life.
 */
#include "platform/physics/internal/BareBulletScene.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/engine/Quaternion.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/internal/BulletScene.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace {

constexpr float kDefaultAngularDrag = 0.05f;

}  // namespace

BareBulletScene::BareBulletScene() : scene_(std::make_unique<BulletScene>()) {
    // BulletScene starts without gravity, and Bullet gives the world's to each dynamic body as it
    // is added, so it is set first.
    scene_->world().setGravity(ToBullet(PhysicsWorld::kDefaultGravity));
}

BareBulletScene::~BareBulletScene() {
    // The world holds bare pointers and members die in reverse order, bodies, then shapes, then
    // scene, so each body must leave while the world still stands.
    for (auto& body : bodies_) scene_->world().removeRigidBody(body.get());
}

void BareBulletScene::AddStaticBox(const Vector3& center, const Vector3& size) {
    // Bullet wants half extents, so a size of 4 becomes 2; mass 0 makes the body static.
    AddBody(center, std::make_unique<btBoxShape>(ToBullet(size * 0.5f)), 0.0f, Vector3::zero());
}

int BareBulletScene::AddBox(const Vector3& center, const Vector3& size, float mass,
                            const Vector3& velocity) {
    return AddBody(center, std::make_unique<btBoxShape>(ToBullet(size * 0.5f)), mass, velocity);
}

int BareBulletScene::AddSphere(const Vector3& center, float radius, float mass,
                               const Vector3& velocity) {
    return AddBody(center, std::make_unique<btSphereShape>(radius), mass, velocity);
}

int BareBulletScene::AddBody(const Vector3& center, std::unique_ptr<btCollisionShape> shape,
                             float mass, const Vector3& velocity) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    info.m_startWorldTransform = ToBullet(center, Quaternion::identity());
    // Bullet multiplies the two frictions of a contact where the physics world averages them:
    // the root of the default friction gives two default surfaces the same grip in both.
    info.m_friction = std::sqrt(PhysicsMaterial{}.friction);
    info.m_angularDamping = BulletDamping(kDefaultAngularDrag);
    info.m_linearSleepingThreshold = BulletScene::kSleepingSpeed;
    info.m_angularSleepingThreshold = BulletScene::kSleepingSpeed;
    auto body = std::make_unique<btRigidBody>(info);
    body->setLinearVelocity(ToBullet(velocity));
    scene_->world().addRigidBody(body.get());
    shapes_.push_back(std::move(shape));
    bodies_.push_back(std::move(body));
    // Static boxes take indices too: after one of them, the first ball is 1.
    return static_cast<int>(bodies_.size()) - 1;
}

void BareBulletScene::Step(float dt) {
    scene_->Step(dt);
}

Vector3 BareBulletScene::Position(int body) const {
    return FromBullet(bodies_[static_cast<std::size_t>(body)]->getWorldTransform().getOrigin());
}
