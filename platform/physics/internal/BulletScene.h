#pragma once

#include <memory>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

// Bullet's pipeline as the game runs it: the default collision configuration, a dynamic AABB
// tree broadphase, the sequential impulse solver and a discrete dynamics world with no world
// gravity (each body gets its own, so useGravity can switch it off). Shared by the physics
// world and the bare reference world it is measured against.
class BulletScene {
public:
    // Bodies slower than this, in m/s and rad/s, for two seconds fall asleep.
    static constexpr float kSleepingSpeed = 0.05f;

    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    btDiscreteDynamicsWorld& world() { return *world_; }
    // Exactly one Bullet step of dt.
    void Step(float dt);

private:
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
};
