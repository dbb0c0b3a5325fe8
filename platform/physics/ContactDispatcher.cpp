#include "platform/physics/ContactDispatcher.h"

#include <algorithm>
#include <array>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

bool Live(ObjectHandle collider) {
    const auto* c = static_cast<const Collider*>(Object::Resolve(collider));
    return c && c->isActiveAndEnabled();
}

bool Receiving(ObjectHandle object) {
    const auto* o = static_cast<const GameObject*>(Object::Resolve(object));
    return o && o->activeInHierarchy();
}

Rigidbody* BodyOf(ObjectHandle body) {
    return static_cast<Rigidbody*>(Object::Resolve(body));
}

// The engine's own transform, body and collider classes never hear contacts, so an object made
// of them alone (a piece of the level) costs no call. A class derived from them has a type of
// its own and is called.
bool Silent(const Component& c) {
    static const std::array<ComponentTypeId, 5> silent = {
        ComponentTypeOf<Transform>(), ComponentTypeOf<Rigidbody>(), ComponentTypeOf<BoxCollider>(),
        ComponentTypeOf<SphereCollider>(), ComponentTypeOf<CapsuleCollider>()};
    return std::find(silent.begin(), silent.end(), c.typeId()) != silent.end();
}

void Call(Component& c, ContactPhase phase, bool trigger, Collider& other,
          const Collision& collision) {
    switch (phase) {
        case ContactPhase::Enter:
            trigger ? c.OnTriggerEnter(other) : c.OnCollisionEnter(collision);
            break;
        case ContactPhase::Stay:
            c.OnCollisionStay(collision);
            break;
        case ContactPhase::Exit:
            trigger ? c.OnTriggerExit(other) : c.OnCollisionExit(collision);
            break;
    }
}

}  // namespace

void ContactDispatcher::Dispatch(const std::vector<PairContact>& events,
                                 const std::vector<ContactSample>& samples) {
    dispatching_ = true;
    gatheredAt_ = pairs_.forgotten();
    for (const PairContact& event : events) {
        DeliverEvent(event, &samples);
        Drain();
    }
    dispatching_ = false;
}

void ContactDispatcher::DeliverPending() {
    if (!dispatching_) Drain();
}

void ContactDispatcher::Drain() {
    if (draining_) return;
    draining_ = true;
    // A callback may queue more exits; they join the end of this pass.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const PairContact exit = pending_[i];
        DeliverEvent(exit, nullptr);
    }
    pending_.clear();
    draining_ = false;
}

void ContactDispatcher::DeliverEvent(const PairContact& event,
                                     const std::vector<ContactSample>* samples) {
    if (event.pair.trigger && event.phase == ContactPhase::Stay) return;
    // An exit is news about a collider that may already be gone. The step's other events were
    // gathered from colliders in Bullet, all live, and stay so until one is forgotten.
    const bool unchanged = dispatching_ && pairs_.forgotten() == gatheredAt_;
    if (event.phase != ContactPhase::Exit && !unchanged &&
        (!Live(event.pair.first) || !Live(event.pair.second))) {
        return;
    }
    checkedAt_ = pairs_.forgotten();
    Deliver(event, true, samples);
    Deliver(event, false, samples);
}

void ContactDispatcher::Deliver(const PairContact& event, bool toFirst,
                                const std::vector<ContactSample>* samples) {
    if (event.phase == ContactPhase::Exit &&
        !(toFirst ? event.pair.firstAnnounced : event.pair.secondAnnounced)) {
        return;
    }
    Collider& self = toFirst ? *event.first : *event.second;
    GameObject& selfObject = *self.gameObject();
    if (!StillDeliverable(selfObject.Handle(), event)) return;
    Rigidbody* body = BodyOf(toFirst ? event.pair.firstBody : event.pair.secondBody);
    GameObject* bodyObject = body ? body->gameObject() : nullptr;
    // A side is told of the start even when nothing on it listens yet: a component added later
    // hears the end.
    if (event.phase == ContactPhase::Enter) pairs_.MarkAnnounced(event.pair, toFirst);
    Delivery delivery{event, toFirst, samples};
    if (Hears(selfObject, self.hearing_)) DeliverTo(selfObject, delivery);
    if (bodyObject && bodyObject != &selfObject && Hears(*bodyObject, body->hearing_)) {
        DeliverTo(*bodyObject, delivery);
    }
}

bool ContactDispatcher::Hears(const GameObject& receiver, ContactHearing& known) {
    const std::uint64_t version = World::Current().structureVersion();
    if (known.version != version) {
        known.version = version;
        known.hears = std::any_of(receiver.Components().begin(), receiver.Components().end(),
                                  [](const auto& c) { return !c->IsDestroyed() && !Silent(*c); });
    }
    return known.hears;
}

void ContactDispatcher::DeliverTo(GameObject& receiver, Delivery& delivery) {
    const PairContact& event = delivery.event;
    const ObjectHandle handle = receiver.Handle();
    Collider& other = delivery.toFirst ? *event.second : *event.first;
    // Components added by a callback do not hear the event that made them.
    const std::size_t count = receiver.Components().size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!StillDeliverable(handle, event)) return;
        Component& c = *receiver.Components()[i];
        if (c.IsDestroyed() || Silent(c)) continue;
        // Filled for the first component that hears it, on whichever of the two objects.
        if (!delivery.filled && !event.pair.trigger) {
            FillCollision(event, delivery.toFirst, delivery.samples);
        }
        delivery.filled = true;
        Call(c, event.phase, event.pair.trigger, other, collision_);
    }
}

bool ContactDispatcher::StillDeliverable(ObjectHandle receiver, const PairContact& event) const {
    // Nothing was forgotten since the event was found live, so it still is; an exit can go to
    // an object that was already leaving, so it is always checked.
    if (event.phase != ContactPhase::Exit && pairs_.forgotten() == checkedAt_) return true;
    return Recheck(receiver, event);
}

bool ContactDispatcher::Recheck(ObjectHandle receiver, const PairContact& event) const {
    if (!Receiving(receiver)) return false;
    return event.phase == ContactPhase::Exit || (Live(event.pair.first) && Live(event.pair.second));
}

void ContactDispatcher::FillCollision(const PairContact& event, bool toFirst,
                                      const std::vector<ContactSample>* samples) {
    Collider& self = toFirst ? *event.first : *event.second;
    Collider& other = toFirst ? *event.second : *event.first;
    collision_.collider = &other;
    collision_.rigidbody = BodyOf(toFirst ? event.pair.secondBody : event.pair.firstBody);
    collision_.transform =
        collision_.rigidbody ? collision_.rigidbody->transform() : other.transform();
    collision_.gameObject = other.gameObject();
    collision_.relativeVelocity = toFirst ? event.relativeVelocity : -event.relativeVelocity;
    std::vector<ContactPoint>& contacts = collision_.contacts;
    contacts.resize(samples ? event.contactEnd - event.contactBegin : 0);
    for (std::size_t i = 0; i < contacts.size(); ++i) {
        const ContactSample& s = (*samples)[event.contactBegin + i];
        ContactPoint& p = contacts[i];
        p.point = s.point;
        p.normal = toFirst ? s.normal : -s.normal;
        p.thisCollider = &self;
        p.otherCollider = &other;
        p.separation = s.separation;
    }
}
