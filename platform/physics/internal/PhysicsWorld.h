#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/internal/ContactDispatcher.h"
#include "platform/physics/internal/ContactPairs.h"

class BulletScene;
class Collider;
class Rigidbody;
class btCollisionObject;
class btPersistentManifold;
class btManifoldPoint;
struct btOverlapFilterCallback;

// The physics of the running engine: Bullet's world, the colliders and bodies in it, and the
// contact and trigger events between them. It is made on first use and registers the engine's
// physics step; the engine's shutdown tears it down, so the next engine starts empty.
//
// Bullet is only changed outside its step. Colliders and bodies are added, removed and rebuilt
// by Prepare, which runs before every step and every query; a collider that leaves the world is
// taken out of Bullet at once, which is safe because no game code runs inside Bullet's step.
//
// Its pairs end at once too, but the exits are queued, never delivered from inside the Destroy,
// SetActive or SetEnabled that took the collider out: game code calling the engine must not
// find other game code run under it. They go out at the engine's next phase end (see
// ContactDispatcher), which comes before anything destroyed is freed.
class PhysicsWorld {
public:
    static constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    static PhysicsWorld& Get();
    // The running engine's world, or null if nothing has used physics yet. Never makes one.
    static PhysicsWorld* Existing();

    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity);
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    // Brings Bullet up to date with what game code did since the last step: colliders and
    // bodies added, resized or re-parented, and transforms it wrote.
    void Prepare();
    // A collider's shape changed: a static one is looked at again in the next Prepare.
    void NoteShapeChanged(const Collider& collider);
    // One fixed step: Prepare, Bullet, dynamic poses back into the transforms, then the events.
    void Step(float dt);

    BulletScene& scene() { return *scene_; }
    // The collider a Bullet object stands for; childIndex picks the part of a compound body.
    static Collider* ColliderAt(const btCollisionObject& object, int childIndex);

private:
    PhysicsWorld();

    // Nothing changed the collider since it was last brought up to date.
    static bool AsBefore(const Collider& collider);
    void RefreshCollider(Collider& collider);
    // Files a refreshed collider with the moving or the static ones.
    void Classify(Collider& collider);
    void SetMoving(Collider& collider, bool moving);
    void SetWatching(Collider& collider, bool watching);
    void Attach(Collider& collider);
    void Detach(Collider& collider);
    void AddOwnObject(Collider& collider);
    void FollowTransform(Collider& collider);
    void RefreshBody(Rigidbody& body);
    void RebuildBody(Rigidbody& body);
    void DetachBody(Rigidbody& body);
    void Teleport(Rigidbody& body, const Vector3& position, const Quaternion& rotation);
    void ApplyMoves(Rigidbody& body);
    void RememberBeforeStep();
    void WriteBack();
    // What gathering reads of a collider or a body, side by side with the others', so that the
    // pass over Bullet's manifolds reads no component. Each enabled collider and body holds a
    // slot. A Bullet object's user index holds the slot of its one collider (-1 for a compound
    // of parts, whose shapes hold theirs), its second user index the slot of the body it moves
    // with (-1 when static).
    struct ColliderFacts {
        Collider* collider = nullptr;
        std::uint64_t serial = 0;
        ObjectHandle handle;
        bool trigger = false;
    };
    struct BodyFacts {
        Rigidbody* body = nullptr;
        ObjectHandle handle;
        Vector3 velocityBeforeStep;
    };
    const ColliderFacts* FactsAt(const btCollisionObject& object, int childIndex) const;
    const BodyFacts* BodyFactsOf(const btCollisionObject& object) const;
    template <class Facts>
    static int TakeSlot(std::vector<Facts>& facts, std::vector<int>& free);
    // One pass over Bullet's manifolds: each pair's touching points, in runs.
    void Gather();
    void GatherPair(const btPersistentManifold& manifold, const ColliderFacts& a,
                    const ColliderFacts& b);
    // A manifold of a compound body: each point's parts are looked up.
    void GatherParts(const btPersistentManifold& manifold);
    void AddSample(const btManifoldPoint& point, bool aFirst);
    void StartRun(const ColliderFacts& first, const ColliderFacts& second,
                  const BodyFacts* firstBody, const BodyFacts* secondBody);
    void WakeBodiesAround(const btCollisionObject& object);
    void MarkHomesChanged();
    void ReserveContactRoom();

    std::unique_ptr<btOverlapFilterCallback> filter_;  // outlives the scene that calls it
    std::unique_ptr<BulletScene> scene_;
    // The enabled colliders, in the order they were enabled, and the enabled bodies. Each leaves
    // its list in its OnDisable, which the engine calls before destroying it.
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    // The colliders with a home body, in the order of colliders_. The static ones hold a watch
    // on their transforms instead: while Transform::WatchedMoves() stays at seenWatchedMoves_
    // and scanAll_ is unset, each static collider is as it was, and Prepare skips them all.
    std::vector<Collider*> moving_;
    std::vector<Collider*> refreshed_;  // Prepare's, kept for its room
    std::uint64_t seenWatchedMoves_ = 0;
    std::uint64_t nextEnableOrder_ = 1;
    bool scanAll_ = true;
    ContactPairs pairs_;
    ContactDispatcher dispatcher_{pairs_};
    std::vector<ColliderFacts> colliderFacts_;
    std::vector<int> freeColliderFacts_;
    std::vector<BodyFacts> bodyFacts_;
    std::vector<int> freeBodyFacts_;
    std::vector<GatheredPair> gathered_;
    std::vector<PairContact> events_;
    std::vector<ContactSample> samples_;
    std::size_t contactRoom_ = 0;
    Vector3 gravity_ = kDefaultGravity;
    bool queriesHitTriggers_ = true;
    std::uint64_t nextColliderSerial_ = 1;
    int nextBodySerial_ = 1;
};
