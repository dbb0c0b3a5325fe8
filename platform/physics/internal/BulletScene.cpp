#include "platform/physics/internal/BulletScene.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/internal/BulletPools.h"

BulletScene::BulletScene()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())) {
    BulletPools::Prefill();
    world_->setGravity(btVector3(0, 0, 0));
    // Static objects move only when game code moves them, and their boxes are refreshed then;
    // refreshing hundreds of road pieces every step would be wasted.
    world_->setForceUpdateAllAabbs(false);
}

BulletScene::~BulletScene() = default;

void BulletScene::Step(float dt) {
    // A fixed substep equal to the step: one internal step, never an interpolated one.
    world_->stepSimulation(dt, 1, dt);
}
