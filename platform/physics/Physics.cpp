#include "platform/physics/Physics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/internal/BulletScene.h"
#include "platform/physics/internal/PhysicsWorld.h"

namespace {

struct RayHit {
    Collider* collider;
    float fraction;
    Vector3 normal;
};

// Collects the colliders a Bullet ray meets, filtered by layer and trigger. For the nearest hit
// only, each hit shortens the ray, so Bullet skips anything farther.
class HitCollector : public btCollisionWorld::RayResultCallback {
public:
    HitCollector(int layerMask, bool hitTriggers, bool nearestOnly, std::vector<RayHit>& hits)
        : hits(hits), layerMask_(layerMask), hitTriggers_(hitTriggers), nearestOnly_(nearestOnly) {}

    // Filtering needs the collider, which for a compound body is known only per part.
    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = PhysicsWorld::ColliderAt(*result.m_collisionObject, part);
        if (!collider || !Accepts(*collider)) return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_collisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
        hits.push_back({collider, result.m_hitFraction, FromBullet(normal).normalized()});
        m_collisionObject = result.m_collisionObject;
        if (nearestOnly_) m_closestHitFraction = result.m_hitFraction;
        return m_closestHitFraction;
    }

    std::vector<RayHit>& hits;

private:
    bool Accepts(const Collider& collider) const {
        return LayerMask::Contains(layerMask_, collider.gameObject()->layer()) &&
               (hitTriggers_ || !collider.isTrigger());
    }

    int layerMask_;
    bool hitTriggers_;
    bool nearestOnly_;
};

// How far along the ray it leaves the box, or a negative value if it misses the box.
float ExitDistance(const Vector3& origin, const Vector3& direction, const btVector3& low,
                   const btVector3& high) {
    float enter = 0.0f;
    float exit = std::numeric_limits<float>::max();
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (d[axis] == 0.0f) {
            if (o[axis] < low[axis] || o[axis] > high[axis]) return -1.0f;
            continue;
        }
        float t1 = (low[axis] - o[axis]) / d[axis];
        float t2 = (high[axis] - o[axis]) / d[axis];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        if (enter > exit) return -1.0f;
    }
    return exit;
}

bool HitsTriggers(QueryTriggerInteraction triggers, const PhysicsWorld& world) {
    if (triggers == QueryTriggerInteraction::UseGlobal) return world.queriesHitTriggers();
    return triggers == QueryTriggerInteraction::Collide;
}

// Nearest first; hits at the same distance keep Bullet's order. Ray hits are few, and sorting
// them in place allocates nothing.
void SortByDistance(std::vector<RayHit>& hits) {
    for (std::size_t i = 1; i < hits.size(); ++i) {
        for (std::size_t j = i; j > 0 && hits[j].fraction < hits[j - 1].fraction; --j) {
            std::swap(hits[j], hits[j - 1]);
        }
    }
}

// Fills hits (emptied first, its storage kept) with what the ray meets. The casts run on the
// main thread only, so one collector's storage serves them all and a steady frame's casts
// allocate nothing.
void Cast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
          QueryTriggerInteraction triggers, bool nearestOnly, std::vector<RaycastHit>& hits) {
    hits.clear();
    const Vector3 unit = direction.normalized();
    if (unit == Vector3::zero()) {
        Log::Error("a ray cast was given no direction");
        return;
    }
    PhysicsWorld* world = PhysicsWorld::Existing();
    if (!world || !(maxDistance > 0.0f)) return;
    world->Prepare();
    btCollisionWorld& bullet = world->scene().world();
    // Bullet needs an end point: the ray ends where it leaves everything there is, or sooner.
    btVector3 low, high;
    bullet.getBroadphase()->getBroadphaseAabb(low, high);
    const btVector3 slack(1, 1, 1);
    const float length =
        std::min(maxDistance, ExitDistance(origin, unit, low - slack, high + slack));
    if (!(length > 0.0f)) return;
    static std::vector<RayHit> found;
    found.clear();
    HitCollector collector(layerMask, HitsTriggers(triggers, *world), nearestOnly, found);
    bullet.rayTest(ToBullet(origin), ToBullet(origin + unit * length), collector);
    SortByDistance(found);
    if (nearestOnly && found.size() > 1) found.resize(1);
    for (const RayHit& one : found) {
        RaycastHit hit;
        hit.distance = one.fraction * length;
        hit.point = origin + unit * hit.distance;
        hit.normal = one.normal;
        hit.collider = one.collider;
        hit.rigidbody = one.collider->attachedRigidbody();
        hit.transform = hit.rigidbody ? hit.rigidbody->transform() : one.collider->transform();
        hits.push_back(hit);
    }
}

// The nearest hit's storage, kept from cast to cast.
std::vector<RaycastHit>& NearestHit() {
    static std::vector<RaycastHit> nearest;
    return nearest;
}

}  // namespace

Vector3 Physics::gravity() {
    const PhysicsWorld* world = PhysicsWorld::Existing();
    return world ? world->gravity() : PhysicsWorld::kDefaultGravity;
}

void Physics::SetGravity(const Vector3& gravity) {
    PhysicsWorld::Get().SetGravity(gravity);
}

bool Physics::queriesHitTriggers() {
    const PhysicsWorld* world = PhysicsWorld::Existing();
    return !world || world->queriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hitTriggers) {
    PhysicsWorld::Get().SetQueriesHitTriggers(hitTriggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit>& hits = NearestHit();
    Cast(origin, direction, maxDistance, layerMask, triggers, true, hits);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit>& hits = NearestHit();
    Cast(origin, direction, maxDistance, layerMask, triggers, true, hits);
    return !hits.empty();
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    Cast(origin, direction, maxDistance, layerMask, triggers, false, hits);
    return hits;
}

std::size_t Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                std::vector<RaycastHit>& hits, float maxDistance, int layerMask,
                                QueryTriggerInteraction triggers) {
    Cast(origin, direction, maxDistance, layerMask, triggers, false, hits);
    return hits.size();
}
