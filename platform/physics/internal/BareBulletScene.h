#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Vector3.h"

class BulletScene;
class btCollisionShape;
class btRigidBody;

// Rigid bodies built straight on Bullet, with no game objects, components or events around
// them: the yardstick the physics layer's step is measured against. It runs the same pipeline
// and body settings as the physics world (BulletScene, sleeping speed, damping for the default
// angular drag), with Bullet's own material handling.
class BareBulletScene {
public:
    BareBulletScene();
    ~BareBulletScene();
    BareBulletScene(const BareBulletScene&) = delete;
    BareBulletScene& operator=(const BareBulletScene&) = delete;

    void AddStaticBox(const Vector3& center, const Vector3& size);
    // Each returns the body's index for Position.
    int AddBox(const Vector3& center, const Vector3& size, float mass, const Vector3& velocity);
    int AddSphere(const Vector3& center, float radius, float mass, const Vector3& velocity);
    void Step(float dt);
    Vector3 Position(int body) const;

private:
    int AddBody(const Vector3& center, std::unique_ptr<btCollisionShape> shape, float mass,
                const Vector3& velocity);

    std::unique_ptr<BulletScene> scene_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};
