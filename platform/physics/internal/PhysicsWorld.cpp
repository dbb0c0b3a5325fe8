/*
 * Keeps a Bullet world in step with the engine's colliders and bodies and turns Bullet's contacts
 * into pair events. Adding or changing a component mostly sets flags; the work is done at the
 * start of the next step, colliders before bodies, because a collider that joins or leaves a body
 * marks it for a rebuild. Step then remembers velocities, runs Bullet, writes poses back to the
 * transforms, gathers touching points and hands the resulting events to the dispatcher. Slots in
 * the facts tables tie the two sides together: the user indices on Bullet objects and shapes lead
 * to a collider's or body's entry.
 */
#include "platform/physics/internal/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/internal/BulletScene.h"

namespace {

// Null until Get first creates the world and again after shutdown, so the engine callbacks test it
// before use.
std::unique_ptr<PhysicsWorld> current;

// Surfaces closer than this count as touching: Bullet keeps contact points a little before
// and after the surfaces meet.
constexpr float kContactOffset = 0.01f;

// Stands for a change count not yet read, so that the first refresh takes the collider as moved.
constexpr std::uint64_t kNeverSeen = ~std::uint64_t{0};

// Every shape points at the collider that owns it. A collider takes its shape out of Bullet
// before it is disabled or destroyed, so a contact or a ray hit leads to a live collider.
Collider* OwnerOf(const btCollisionShape& shape) {
    return static_cast<Collider*>(shape.getUserPointer());
}

// A Bullet object's third user index holds the serial of its body, 0 when static. Objects of
// one body never meet, static objects never meet each other (no events come from such pairs),
// and a body with no solid shape meets nothing.
struct BodyPairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
        if (objectA->getUserIndex3() == objectB->getUserIndex3()) return false;
        return objectA->getCollisionShape()->getShapeType() != EMPTY_SHAPE_PROXYTYPE &&
               objectB->getCollisionShape()->getShapeType() != EMPTY_SHAPE_PROXYTYPE;
    }
};

struct BodyWaker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // Static and kinematic objects are passed over; only bodies that forces can move need
        // waking.
        if (!object->isStaticOrKinematicObject()) object->activate();
        // True tells the broadphase to go on to the next overlapping object.
        return true;
    }
};

// A new contact point takes the average of the two colliders' materials.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                      const btCollisionObjectWrapper* b, int, int) {
    // For a part of a compound, the wrapper holds the part's own shape, so this finds the collider
    // that touches and not the whole body.
    const Collider* ca = OwnerOf(*a->getCollisionShape());
    const Collider* cb = OwnerOf(*b->getCollisionShape());
    if (!ca || !cb) return false;
    const PhysicsMaterial& ma = ca->material();
    const PhysicsMaterial& mb = cb->material();
    // Replaces the values Bullet combined by itself: frictions of 0.6 and 0.2 give 0.4.
    point.m_combinedFriction = 0.5f * (ma.friction + mb.friction);
    point.m_combinedRestitution = 0.5f * (ma.bounciness + mb.bounciness);
    return true;
}

// Shapes are built from sizes without sign. A mirrored scale of -2 counts as 2, and a mere change
// of sign causes no rebuild.
Vector3 AbsoluteScale(const Transform& t) {
    const Vector3 s = t.lossyScale();
    return Vector3(std::abs(s.x), std::abs(s.y), std::abs(s.z));
}

// Compares values with no tolerance: 0 and -0 are the same, and a NaN equals nothing.
bool SameBits(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool SameBits(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// The collider's centre and rotation in its body's frame, composed from the local transforms
// in between, so the result does not wobble with float rounding as the body moves.
void PartOffset(const Collider& collider, const Rigidbody& body, Vector3& position,
                Quaternion& rotation) {
    // Each turn of the loop lifts the point into the parent's frame by scale, rotation and then
    // translation, stopping below the body. A collider on the body's own object skips the loop and
    // keeps the identity rotation.
    Vector3 p = collider.center();
    Quaternion q = Quaternion::identity();
    const Transform* bodyTransform = body.transform();
    for (const Transform* t = collider.transform(); t && t != bodyTransform; t = t->parent()) {
        p = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), p);
        q = t->localRotation() * q;
    }
    // Bullet poses carry no scale, so the body's scale goes into the offset. Centre x = 1 under a
    // child at x = 1 with scale 3 gives 1 + 3 * 1 = 4, and a body scale of 2 makes it 8.
    position = Vector3::Scale(bodyTransform->lossyScale(), p);
    rotation = q;
}

btTransform WorldPose(const Collider& collider) {
    const Transform* t = collider.transform();
    return ToBullet(t->TransformPoint(collider.center()), t->rotation());
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    if (!current) {
        current.reset(new PhysicsWorld());
        Engine& engine = Engine::Current();
        // The callbacks capture nothing and look the world up at each call, so they do nothing
        // once it is gone.
        engine.SetPhysicsStep([](float dt) {
            if (current) current->Step(dt);
        });
        engine.AddPhaseEnd([] {
            if (current) current->dispatcher_.DeliverPending();
        });
        engine.AddShutdown([] { current.reset(); });
    }
    return *current;
}

// Never creates the world, unlike Get, so callers must expect null.
PhysicsWorld* PhysicsWorld::Existing() {
    return current.get();
}

PhysicsWorld::PhysicsWorld()
    : filter_(std::make_unique<BodyPairFilter>()), scene_(std::make_unique<BulletScene>()) {
    // Bullet keeps the bare pointer, so filter_ must live as long as the pair cache may ask it.
    scene_->world().getPairCache()->setOverlapFilterCallback(filter_.get());
    // This callback is a global of Bullet, not a setting of this one world.
    gContactAddedCallback = CombineMaterials;
}

PhysicsWorld::~PhysicsWorld() {
    // Components outlive the world at shutdown: take their Bullet objects out of it first.
    for (Collider* collider : colliders_) {
        // Taken out directly instead of through Detach, which would also wake neighbours and mark
        // bodies for a rebuild that will not come. The object must leave Bullet before it is freed
        // below.
        if (collider->object_) scene_->world().removeCollisionObject(collider->object_.get());
        SetWatching(*collider, false);
        collider->moving_ = false;
        collider->object_.reset();
        collider->attached_ = false;
        collider->home_ = nullptr;
    }
    for (Rigidbody* body : bodies_) {
        if (body->inBullet_) scene_->world().removeRigidBody(body->body_.get());
        body->UseNoShape();
        body->inBullet_ = false;
        body->parts_.clear();
    }
    pairs_.Clear();
}

void PhysicsWorld::AddCollider(Collider& collider) {
    // The serial is given once and kept when the collider is disabled and enabled again, so its
    // place in the pair order holds. enableOrder_ is new each time.
    if (collider.serial_ == 0) collider.serial_ = nextColliderSerial_++;
    collider.ownTransform_ = collider.transform();
    collider.seenChange_ = kNeverSeen;
    // Forces a new shape at the next refresh, which also stamps it with the slot taken below; a
    // shape from an earlier stay would carry the old slot.
    collider.shapeChanged_ = true;
    collider.homeChanged_ = true;
    collider.enableOrder_ = nextEnableOrder_++;
    collider.factsSlot_ = TakeSlot(colliderFacts_, freeColliderFacts_);
    ColliderFacts& facts = colliderFacts_[static_cast<std::size_t>(collider.factsSlot_)];
    facts.collider = &collider;
    facts.serial = collider.serial_;
    facts.handle = collider.Handle();
    facts.trigger = collider.isTrigger_;
    colliders_.push_back(&collider);
    // The new collider is not in moving_ yet, so only a full scan will find it.
    scanAll_ = true;
    ReserveContactRoom();
}

void PhysicsWorld::ReserveContactRoom() {
    // Room for about two touching pairs per collider, grown while a level is built, so that
    // pairs coming and going in play need no allocation.
    const std::size_t wanted = 2 * colliders_.size();
    // Growing to twice what is wanted makes this rare: 10 colliders want 20 and get 40, and the
    // next growth comes with the 21st, which wants 42 and gets 84.
    if (wanted <= contactRoom_) return;
    contactRoom_ = 2 * wanted;
    moving_.reserve(colliders_.capacity());
    refreshed_.reserve(colliders_.capacity());
    gathered_.reserve(contactRoom_);
    events_.reserve(contactRoom_);
    samples_.reserve(contactRoom_);
    pairs_.Reserve(contactRoom_);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    // Must come before home_ is cleared, since Detach finds the body's list of parts through it.
    Detach(collider);
    collider.home_ = nullptr;
    SetMoving(collider, false);
    SetWatching(collider, false);
    colliderFacts_[static_cast<std::size_t>(collider.factsSlot_)] = ColliderFacts{};
    // The slot may be handed out again at once, so nothing in Bullet may still refer to it; Detach
    // above has seen to that.
    freeColliderFacts_.push_back(collider.factsSlot_);
    collider.factsSlot_ = -1;
    std::erase(colliders_, &collider);
    // Only queues the exits with the dispatcher, so no callback runs inside the removal.
    pairs_.Forget(collider.serial_, collider, dispatcher_.pending());
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.serial_ == 0) body.serial_ = nextBodySerial_++;
    body.ownTransform_ = body.transform();
    body.factsSlot_ = TakeSlot(bodyFacts_, freeBodyFacts_);
    BodyFacts& facts = bodyFacts_[static_cast<std::size_t>(body.factsSlot_)];
    facts.body = &body;
    facts.handle = body.Handle();
    body.rebuild_ = true;
    bodies_.push_back(&body);
    body.ApplyGravity();
    // Colliders already in the world may belong to the new body, which shows only when each looks
    // up its home again.
    MarkHomesChanged();
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    // Makes the dispatcher check again before it relies on a body pointer gathered earlier in the
    // step.
    pairs_.ForgetBody();
    DetachBody(body);
    // Unattached parts are picked up by the next Prepare, which finds them a new home or makes
    // them static. A Detach before then returns early and leaves this body alone.
    for (Collider* part : body.parts_) part->attached_ = false;
    body.parts_.clear();
    bodyFacts_[static_cast<std::size_t>(body.factsSlot_)] = BodyFacts{};
    freeBodyFacts_.push_back(body.factsSlot_);
    body.factsSlot_ = -1;
    std::erase(bodies_, &body);
    MarkHomesChanged();
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    gravity_ = gravity;
    for (Rigidbody* body : bodies_) {
        body->ApplyGravity();
        // A sleeping body would not respond to the new gravity until something else woke it.
        body->WakeUp();
    }
}

// Only marks the colliders. RefreshCollider looks up each one's home and detaches it just when the
// home differs.
void PhysicsWorld::MarkHomesChanged() {
    for (Collider* collider : colliders_) collider->homeChanged_ = true;
    scanAll_ = true;
}

void PhysicsWorld::NoteShapeChanged(const Collider& collider) {
    // Moving colliders are checked in every Prepare anyway; a static one is seen only in a full
    // scan.
    if (!collider.moving_) scanAll_ = true;
}

bool PhysicsWorld::AsBefore(const Collider& collider) {
    return collider.attached_ && !collider.homeChanged_ && !collider.shapeChanged_ &&
           collider.ownTransform_->ChangeCount() == collider.seenChange_;
}

void PhysicsWorld::Prepare() {
    // Most colliders are as they were: in Bullet, unchanged and not moved by game code. Only
    // the moving ones are looked at, unless a static one may have changed too.
    const bool staticsAsBefore = !scanAll_ && Transform::WatchedMoves() == seenWatchedMoves_;
    assert(!staticsAsBefore || std::all_of(colliders_.begin(), colliders_.end(),
                                           [](auto* c) { return c->moving_ || AsBefore(*c); }));
    // Collected before any is refreshed, because Classify inserts into and erases from moving_,
    // which the loop below may be walking.
    refreshed_.clear();
    for (Collider* collider : staticsAsBefore ? moving_ : colliders_) {
        if (!AsBefore(*collider)) refreshed_.push_back(collider);
    }
    scanAll_ = false;
    seenWatchedMoves_ = Transform::WatchedMoves();
    // Colliders first: joining or leaving a body marks the body for a rebuild. Each one's
    // refresh leaves the others as they are, so they go in the order they were enabled.
    for (Collider* collider : refreshed_) {
        RefreshCollider(*collider);
        Classify(*collider);
    }
    for (Rigidbody* body : bodies_) {
        // Most bodies are as they were: built, not moved by game code, not moved to a target.
        const bool asBefore = !body->rebuild_ && !body->movePosition_ && !body->moveRotation_ &&
                              body->ownTransform_->ChangeCount() == body->seenChange_;
        if (!asBefore) RefreshBody(*body);
    }
}

// A trigger riding on a body counts as moving too, since it has a home. Everything else is static
// and watched, so a collider is covered by the one check or the other.
void PhysicsWorld::Classify(Collider& collider) {
    const bool moving = collider.home_.Get() != nullptr;
    SetMoving(collider, moving);
    SetWatching(collider, !moving);
}

void PhysicsWorld::SetMoving(Collider& collider, bool moving) {
    if (collider.moving_ == moving) return;
    collider.moving_ = moving;
    if (!moving) {
        std::erase(moving_, &collider);
        return;
    }
    // Keeps moving_ sorted by enable order, so a short scan refreshes colliders in the same order
    // as a full one. enableOrder_ must not change while the collider is in the list.
    auto at = std::lower_bound(
        moving_.begin(), moving_.end(), &collider,
        [](const Collider* a, const Collider* b) { return a->enableOrder_ < b->enableOrder_; });
    moving_.insert(at, &collider);
}

void PhysicsWorld::SetWatching(Collider& collider, bool watching) {
    // The flag keeps Watch and Unwatch in matched pairs however often this is called.
    if (collider.watching_ == watching) return;
    collider.watching_ = watching;
    watching ? collider.ownTransform_->Watch() : collider.ownTransform_->Unwatch();
}

// The steps build on each other: a move can change home and shape, either of these detaches the
// collider, and a detached collider is attached anew at the end with its current pose.
void PhysicsWorld::RefreshCollider(Collider& collider) {
    const Transform& t = *collider.transform();
    const bool moved = t.ChangeCount() != collider.seenChange_;
    if (moved) {
        collider.seenChange_ = t.ChangeCount();
        // The move may have been a new parent.
        collider.homeChanged_ = true;
        // The shape depends on scale but not on position or rotation, so a plain move keeps it.
        if (!SameBits(AbsoluteScale(t), collider.builtScale_)) collider.shapeChanged_ = true;
    }
    if (collider.homeChanged_) {
        collider.homeChanged_ = false;
        Rigidbody* home = collider.attachedRigidbody();
        if (home != collider.home_.Get()) {
            // Has to run while home_ still names the old body, or the collider would stay in that
            // body's parts.
            Detach(collider);
            collider.home_ = home;
        }
    }
    if (collider.shapeChanged_) {
        // Bullet must let go of the old shape before the assignment below frees it.
        Detach(collider);
        collider.builtScale_ = AbsoluteScale(t);
        collider.shape_ = collider.BuildShape(collider.builtScale_);
        collider.shape_->setUserPointer(&collider);
        // Inside a compound the object has no collider slot of its own, so FactsAt reads it from
        // the child shape.
        collider.shape_->setUserIndex(collider.factsSlot_);
        // The trigger fact is refreshed only here, so switching isTrigger_ has to set
        // shapeChanged_ to reach the events.
        colliderFacts_[static_cast<std::size_t>(collider.factsSlot_)].trigger = collider.isTrigger_;
        collider.shapeChanged_ = false;
    }
    if (!collider.attached_) {
        Attach(collider);
    } else if (moved) {
        FollowTransform(collider);
    }
}

void PhysicsWorld::Attach(Collider& collider) {
    Rigidbody* home = collider.home_.Get();
    // A solid collider with a body becomes a part of it, and the body is rebuilt later in the same
    // Prepare. Static colliders and triggers get an object of their own.
    if (home && !collider.isTrigger_) {
        PartOffset(collider, *home, collider.partPosition_, collider.partRotation_);
        home->parts_.push_back(&collider);
        home->rebuild_ = true;
    } else {
        AddOwnObject(collider);
    }
    collider.attached_ = true;
}

void PhysicsWorld::AddOwnObject(Collider& collider) {
    Rigidbody* home = collider.home_.Get();
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(collider.shape_.get());
    object->setWorldTransform(WorldPose(collider));
    // Bullet calls CombineMaterials only when at least one of the two objects carries the custom
    // material flag.
    int flags =
        btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (collider.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // The pair filter reads this index and the shape, so both are set before the object joins the
    // world. Sharing the body's serial keeps a trigger from meeting the body it rides on.
    object->setUserIndex3(home ? home->serial_ : 0);
    object->setUserIndex(collider.factsSlot_);
    // The minus one makes BodyFactsOf report no body, which later counts as zero velocity.
    object->setUserIndex2(home ? home->factsSlot_ : -1);
    // A static object sleeps, so Bullet skips it against sleeping bodies; a trigger riding on a
    // body keeps looking, since it moves.
    object->setActivationState(home ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    scene_->world().addCollisionObject(object.get());
    // Sleeping bodies would otherwise not notice an object that appears among them.
    WakeBodiesAround(*object);
    collider.object_ = std::move(object);
}

void PhysicsWorld::FollowTransform(Collider& collider) {
    if (btCollisionObject* object = collider.object_.get()) {
        const bool isStatic = !collider.home_;
        // Waking happens before and after the move: bodies that rested on the collider lose their
        // support, and those at the new place may now be hit.
        if (isStatic) WakeBodiesAround(*object);
        object->setWorldTransform(WorldPose(collider));
        // Setting the transform does not move the broadphase box, so it is refreshed here.
        scene_->world().updateSingleAabb(object);
        if (isStatic) WakeBodiesAround(*object);
        return;
    }
    Rigidbody* home = collider.home_.Get();
    if (!home) return;
    Vector3 position;
    Quaternion rotation;
    PartOffset(collider, *home, position, rotation);
    // The offset is unchanged when the collider was carried along by its body, and then the costly
    // rebuild is not needed.
    if (SameBits(position, collider.partPosition_) && SameBits(rotation, collider.partRotation_)) {
        return;
    }
    collider.partPosition_ = position;
    collider.partRotation_ = rotation;
    home->rebuild_ = true;
}

void PhysicsWorld::Detach(Collider& collider) {
    if (!collider.attached_) return;
    collider.attached_ = false;
    if (btCollisionObject* object = collider.object_.get()) {
        // Asked before the removal, while the object's shape and pose still tell where its
        // neighbours are.
        WakeBodiesAround(*object);
        scene_->world().removeCollisionObject(object);
        collider.object_.reset();
        return;
    }
    if (Rigidbody* home = collider.home_.Get()) {
        std::erase(home->parts_, &collider);
        // The Bullet body still uses this collider's shape, directly or within its compound, so it
        // leaves the world as well. The rebuild mark brings it back in the next Prepare with the
        // parts that remain.
        DetachBody(*home);
        home->rebuild_ = true;
    }
}

void PhysicsWorld::RefreshBody(Rigidbody& body) {
    const Transform& t = *body.transform();
    if (body.rebuild_) {
        // A rebuild reads the transform's pose itself, so no teleport is needed after it.
        RebuildBody(body);
    } else if (t.ChangeCount() != body.seenChange_) {
        Teleport(body, t.position(), t.rotation());
    }
    // Comes last, so a requested move starts from the pose just set and wins over it.
    ApplyMoves(body);
}

void PhysicsWorld::RebuildBody(Rigidbody& body) {
    DetachBody(body);
    const std::vector<Collider*>& parts = body.parts_;
    // One part with no offset can lend its shape directly, without a compound. A collider with its
    // centre at zero on the body's own object is such a case; a centre of (0, 1, 0) is not.
    const bool single = parts.size() == 1 && SameBits(parts[0]->partPosition_, Vector3::zero()) &&
                        SameBits(parts[0]->partRotation_, Quaternion::identity());
    if (single) {
        body.body_->setCollisionShape(parts[0]->shape_.get());
    } else if (!parts.empty()) {
        body.compound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
        for (Collider* part : parts) {
            body.compound_->addChildShape(ToBullet(part->partPosition_, part->partRotation_),
                                          part->shape_.get());
        }
        body.body_->setCollisionShape(body.compound_.get());
    }
    body.ApplySettings();
    body.body_->setUserIndex3(body.serial_);
    // With a slot here, Gather takes the quick path for whole colliders. The minus one sends it to
    // the child shapes instead.
    body.body_->setUserIndex(single ? parts[0]->factsSlot_ : -1);
    body.body_->setUserIndex2(body.factsSlot_);
    const Transform& t = *body.transform();
    const btTransform pose = ToBullet(t.position(), t.rotation());
    body.body_->setWorldTransform(pose);
    body.body_->setInterpolationWorldTransform(pose);
    // Marks this pose as seen, so the next Prepare does not teleport the body to where it already
    // is.
    body.seenChange_ = t.ChangeCount();
    scene_->world().addRigidBody(body.body_.get());
    // Bullet puts a body of zero mass to sleep when it joins; a kinematic one must stay awake
    // to be moved and to notice what it touches.
    body.body_->forceActivationState(body.isKinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.body_->setDeactivationTime(0);
    body.inBullet_ = true;
    body.rebuild_ = false;
}

// Does nothing for a body outside Bullet, so callers need not check first.
void PhysicsWorld::DetachBody(Rigidbody& body) {
    if (!body.inBullet_) return;
    // Whatever leans on the body must wake to fall, and the body's shape is still needed to find
    // it.
    WakeBodiesAround(*body.body_);
    scene_->world().removeRigidBody(body.body_.get());
    body.UseNoShape();
    body.inBullet_ = false;
}

void PhysicsWorld::Teleport(Rigidbody& body, const Vector3& position, const Quaternion& rotation) {
    const btTransform pose = ToBullet(position, rotation);
    body.body_->setWorldTransform(pose);
    // Bullet derives a kinematic body's speed from the gap between this transform and the world
    // transform. Setting both makes the jump carry no speed.
    body.body_->setInterpolationWorldTransform(pose);
    scene_->world().updateSingleAabb(body.body_.get());
    // A sleeping body moved into the air would otherwise hang there.
    if (!body.isKinematic_) body.body_->activate(true);
    body.seenChange_ = body.transform()->ChangeCount();
}

void PhysicsWorld::ApplyMoves(Rigidbody& body) {
    if (!body.movePosition_ && !body.moveRotation_) return;
    // Starting from the current pose lets a move of position alone keep the rotation, and the
    // other way round.
    btTransform pose = body.body_->getWorldTransform();
    if (body.movePosition_) pose.setOrigin(ToBullet(*body.movePosition_));
    if (body.moveRotation_) pose.setRotation(ToBullet(*body.moveRotation_));
    // A target serves one step; left in place it would pull the body back in every later one.
    body.movePosition_.reset();
    body.moveRotation_.reset();
    if (body.isKinematic_) {
        // Only the target changes: Bullet gives the body the speed that covers the distance in
        // the step, and the step writes the pose into the transform.
        body.body_->setWorldTransform(pose);
        scene_->world().updateSingleAabb(body.body_.get());
        // WriteBack skips a kinematic body without this flag, so its transform would stay behind
        // the new pose.
        body.writeBack_ = true;
    } else {
        Teleport(body, FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
    }
}

void PhysicsWorld::WakeBodiesAround(const btCollisionObject& object) {
    btVector3 low, high;
    // The test uses the bounding box, so it may also wake bodies that are near but not touching.
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    BodyWaker waker;
    scene_->world().getBroadphase()->aabbTest(low, high, waker);
}

void PhysicsWorld::Step(float dt) {
    Prepare();
    // Runs after Prepare, which may have added bodies and teleported or woken others.
    RememberBeforeStep();
    scene_->Step(dt);
    // Poses reach the transforms before any event is delivered, so callbacks see where things
    // ended up.
    WriteBack();
    Gather();
    // Advance only appends, so the last step's events are dropped first; their ranges point into
    // samples that Gather has just replaced.
    events_.clear();
    pairs_.Advance(gathered_, samples_, events_);
    dispatcher_.Dispatch(events_, samples_);
}

void PhysicsWorld::RememberBeforeStep() {
    for (Rigidbody* body : bodies_) {
        // Once contacts are read, the solver has already changed the velocities, so the speed at
        // which two things met has to be saved now.
        bodyFacts_[static_cast<std::size_t>(body->factsSlot_)].velocityBeforeStep =
            FromBullet(body->body_->getLinearVelocity());
        body->activeBeforeStep_ = body->body_->isActive();
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* body : bodies_) {
        if (!body->inBullet_) continue;
        // A body that fell asleep in this step still moved in it.
        const bool moved = body->isKinematic_ ? body->writeBack_
                                              : body->body_->isActive() || body->activeBeforeStep_;
        // Cleared for each step, so a kinematic body is written back only after another requested
        // move.
        body->writeBack_ = false;
        if (!moved) continue;
        Transform& t = *body->ownTransform_;
        const btTransform& pose = body->body_->getWorldTransform();
        t.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        // The physics step wrote these, not game code: the parts stay where they are on the
        // body. Triggers riding on the body follow in the next Prepare.
        body->seenChange_ = t.ChangeCount();
        // Moving the body's transform changes its children's counts too. Without this, each part
        // would look moved by game code in the next Prepare.
        for (Collider* part : body->parts_) part->seenChange_ = part->ownTransform_->ChangeCount();
    }
}

Collider* PhysicsWorld::ColliderAt(const btCollisionObject& object, int childIndex) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        // An index outside the compound gives null. For a plain shape the index is ignored.
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        shape = compound->getChildShape(childIndex);
    }
    return OwnerOf(*shape);
}

// Reuses the slot freed last before growing the table. Slots are kept as indices because growth
// can move the entries, so a pointer to one must not be held across an add.
template <class Facts>
int PhysicsWorld::TakeSlot(std::vector<Facts>& facts, std::vector<int>& free) {
    if (free.empty()) {
        facts.emplace_back();
        return static_cast<int>(facts.size()) - 1;
    }
    const int slot = free.back();
    free.pop_back();
    return slot;
}

const PhysicsWorld::ColliderFacts* PhysicsWorld::FactsAt(const btCollisionObject& object,
                                                         int childIndex) const {
    int slot = object.getUserIndex();
    if (slot < 0) {
        const btCollisionShape* shape = object.getCollisionShape();
        // A plain shape without a slot leads to no collider, so its points are skipped.
        if (!shape->isCompound()) return nullptr;
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        slot = compound->getChildShape(childIndex)->getUserIndex();
        if (slot < 0) return nullptr;
    }
    return &colliderFacts_[static_cast<std::size_t>(slot)];
}

const PhysicsWorld::BodyFacts* PhysicsWorld::BodyFactsOf(const btCollisionObject& object) const {
    const int slot = object.getUserIndex2();
    // Null when the object moves with no body.
    return slot < 0 ? nullptr : &bodyFacts_[static_cast<std::size_t>(slot)];
}

void PhysicsWorld::Gather() {
    gathered_.clear();
    samples_.clear();
    btDispatcher& dispatcher = *scene_->world().getDispatcher();
    const int count = dispatcher.getNumManifolds();
    btPersistentManifold* const* manifolds = dispatcher.getInternalManifoldPointer();
    for (int m = 0; m < count; ++m) {
        const btPersistentManifold& manifold = *manifolds[m];
        // Bullet keeps a manifold while two bounding boxes overlap, even if the shapes have no
        // contact point.
        if (manifold.getNumContacts() == 0) continue;
        const int whole0 = manifold.getBody0()->getUserIndex();
        const int whole1 = manifold.getBody1()->getUserIndex();
        if (whole0 >= 0 && whole1 >= 0) {
            GatherPair(manifold, colliderFacts_[static_cast<std::size_t>(whole0)],
                       colliderFacts_[static_cast<std::size_t>(whole1)]);
        } else {
            GatherParts(manifold);
        }
    }
}

void PhysicsWorld::GatherPair(const btPersistentManifold& manifold, const ColliderFacts& a,
                              const ColliderFacts& b) {
    // Two colliders of one shape each: all their touching points make one run.
    const bool aFirst = a.serial < b.serial;
    bool started = false;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        // The distance is negative when shapes overlap: -0.02 and 0.005 count as touching, 0.01 no
        // longer does.
        if (point.getDistance() >= kContactOffset) continue;
        // The run starts at the first touching point, so a manifold with only distant points makes
        // no pair.
        if (!started) {
            const BodyFacts* body0 = BodyFactsOf(*manifold.getBody0());
            const BodyFacts* body1 = BodyFactsOf(*manifold.getBody1());
            // The bodies are swapped together with the colliders, so each stays on its own
            // collider's side.
            StartRun(aFirst ? a : b, aFirst ? b : a, aFirst ? body0 : body1,
                     aFirst ? body1 : body0);
            started = true;
        }
        AddSample(point, aFirst);
    }
}

void PhysicsWorld::GatherParts(const btPersistentManifold& manifold) {
    const std::size_t runsBefore = gathered_.size();
    const BodyFacts* body0 = BodyFactsOf(*manifold.getBody0());
    const BodyFacts* body1 = BodyFactsOf(*manifold.getBody1());
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        if (point.getDistance() >= kContactOffset) continue;
        // For a compound, the point's index names the child shape that touches, so one manifold
        // can hold points of several pairs.
        const ColliderFacts* a = FactsAt(*manifold.getBody0(), point.m_index0);
        const ColliderFacts* b = FactsAt(*manifold.getBody1(), point.m_index1);
        if (!a || !b) continue;
        const bool aFirst = a->serial < b->serial;
        const ColliderFacts& first = aFirst ? *a : *b;
        const ColliderFacts& second = aFirst ? *b : *a;
        // A run of one pair's points stays within its manifold.
        const bool sameRun = gathered_.size() > runsBefore &&
                             gathered_.back().first == first.collider &&
                             gathered_.back().second == second.collider;
        // Points that change from pair A to pair B and back to A make three runs here;
        // ContactPairs::Advance joins the two of A. The check against runsBefore keeps a run from
        // reaching into the manifold before.
        if (!sameRun) StartRun(first, second, aFirst ? body0 : body1, aFirst ? body1 : body0);
        AddSample(point, aFirst);
    }
}

void PhysicsWorld::AddSample(const btManifoldPoint& point, bool aFirst) {
    // Bullet's normal points from b toward a.
    const Vector3 normalTowardA = FromBullet(point.m_normalWorldOnB);
    ContactSample sample;
    // Halfway between the two surfaces, so the point does not depend on which collider comes
    // first.
    sample.point =
        (FromBullet(point.getPositionWorldOnA()) + FromBullet(point.getPositionWorldOnB())) * 0.5f;
    // Turned round when b has the lower serial, so the normal points toward the pair's first
    // collider.
    sample.normal = aFirst ? normalTowardA : -normalTowardA;
    sample.separation = point.getDistance();
    samples_.push_back(sample);
    // Extends the newest run, so StartRun must have been called for this pair first.
    gathered_.back().sampleEnd = static_cast<std::uint32_t>(samples_.size());
}

void PhysicsWorld::StartRun(const ColliderFacts& first, const ColliderFacts& second,
                            const BodyFacts* firstBody, const BodyFacts* secondBody) {
    const Vector3 none = Vector3::zero();
    GatheredPair run;
    run.first = first.collider;
    run.second = second.collider;
    run.firstSerial = first.serial;
    run.secondSerial = second.serial;
    run.firstHandle = first.handle;
    run.secondHandle = second.handle;
    run.firstRigidbody = firstBody ? firstBody->body : nullptr;
    run.secondRigidbody = secondBody ? secondBody->body : nullptr;
    run.firstBody = firstBody ? firstBody->handle : ObjectHandle{};
    run.secondBody = secondBody ? secondBody->handle : ObjectHandle{};
    run.trigger = first.trigger || second.trigger;
    // A side without a body counts as still. If the first falls at (0, -3, 0) onto a static
    // second, the result is (0, 3, 0).
    run.relativeVelocity = (secondBody ? secondBody->velocityBeforeStep : none) -
                           (firstBody ? firstBody->velocityBeforeStep : none);
    // The run begins empty at the end of the samples, and each AddSample moves its end on by one.
    run.sampleBegin = static_cast<std::uint32_t>(samples_.size());
    run.sampleEnd = run.sampleBegin;
    gathered_.push_back(run);
}
