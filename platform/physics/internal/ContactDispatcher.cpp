#include "platform/physics/internal/ContactDispatcher.h"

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

ContactDispatcher::ContactDispatcher(ContactPairs& pairs)
    : pairs_(pairs),
      silent_{ComponentTypeOf<Transform>(), ComponentTypeOf<Rigidbody>(),
              ComponentTypeOf<BoxCollider>(), ComponentTypeOf<SphereCollider>(),
              ComponentTypeOf<CapsuleCollider>()} {}

void ContactDispatcher::Dispatch(const std::vector<PairContact>& events,
                                 const std::vector<ContactSample>& samples) {
    dispatching_ = true;
    world_ = &World::Current();
    gatheredAt_ = pairs_.forgotten();
    for (const PairContact& event : events) {
        DeliverEvent(event, &samples);
        if (!pending_.empty()) Drain();
    }
    dispatching_ = false;
}

void ContactDispatcher::DeliverPending() {
    if (dispatching_ || pending_.empty()) return;
    world_ = &World::Current();
    Drain();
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

inline Rigidbody* ContactDispatcher::BodyOf(const PairContact& event, bool first) const {
    // The bodies gathered with a step's contacts are live until something leaves the world.
    if (dispatching_ && event.phase != ContactPhase::Exit && pairs_.forgotten() == gatheredAt_) {
        return first ? event.firstRigidbody : event.secondRigidbody;
    }
    return static_cast<Rigidbody*>(
        Object::Resolve(first ? event.pair.firstBody : event.pair.secondBody));
}

inline const ContactHearing& ContactDispatcher::Hearers(const GameObject& receiver,
                                                        ContactHearing& known) const {
    if (known.version != world_->structureVersion()) FindHearers(receiver, known);
    return known;
}

void ContactDispatcher::Deliver(const PairContact& event, bool toFirst,
                                const std::vector<ContactSample>* samples) {
    if (event.phase == ContactPhase::Exit &&
        !(toFirst ? event.pair.firstAnnounced : event.pair.secondAnnounced)) {
        return;
    }
    Collider& self = toFirst ? *event.first : *event.second;
    Rigidbody* body = BodyOf(event, toFirst);
    // A static side where nothing can hear has nothing to learn of a touch going on.
    if (event.phase == ContactPhase::Stay && !body && self.hearing_.count == 0 &&
        self.hearing_.version == world_->structureVersion()) {
        return;
    }
    GameObject& selfObject = *self.gameObject();
    if (!StillDeliverable(selfObject, event)) return;
    // A side is told of the start even when nothing on it listens yet: a component added later
    // hears the end.
    if (event.phase == ContactPhase::Enter) pairs_.MarkAnnounced(event.pair, toFirst);
    Delivery delivery{event, toFirst, samples};
    if (Hearers(selfObject, self.hearing_).count != 0) {
        DeliverTo(selfObject, self.hearing_, delivery);
    }
    if (!body) return;
    GameObject& bodyObject = *body->gameObject();
    if (&bodyObject != &selfObject && Hearers(bodyObject, body->hearing_).count != 0) {
        DeliverTo(bodyObject, body->hearing_, delivery);
    }
}

bool ContactDispatcher::Silent(const Component& c) const {
    return std::find(silent_.begin(), silent_.end(), c.typeId()) != silent_.end();
}

void ContactDispatcher::FindHearers(const GameObject& receiver, ContactHearing& known) const {
    known.version = world_->structureVersion();
    known.count = 0;
    for (const auto& c : receiver.Components()) {
        if (c->IsDestroyed() || Silent(*c)) continue;
        if (known.count < ContactHearing::kKept) known.hearers[known.count] = c.get();
        ++known.count;
    }
}

void ContactDispatcher::DeliverTo(GameObject& receiver, const ContactHearing& hearing,
                                  Delivery& delivery) {
    // Components added by a callback do not hear the event that made them: the list is the
    // one from before the first call.
    if (hearing.count <= ContactHearing::kKept) {
        for (std::uint32_t i = 0; i < hearing.count; ++i) {
            if (!StillDeliverable(receiver, delivery.event)) return;
            if (!hearing.hearers[i]->IsDestroyed()) Hear(*hearing.hearers[i], delivery);
        }
        return;
    }
    const std::size_t count = receiver.Components().size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!StillDeliverable(receiver, delivery.event)) return;
        Component& c = *receiver.Components()[i];
        if (!c.IsDestroyed() && !Silent(c)) Hear(c, delivery);
    }
}

void ContactDispatcher::Hear(Component& c, Delivery& delivery) {
    const PairContact& event = delivery.event;
    // Filled for the first component that hears it, on whichever of the two objects.
    if (!delivery.filled && !event.pair.trigger) {
        FillCollision(event, delivery.toFirst, delivery.samples);
    }
    delivery.filled = true;
    Collider& other = delivery.toFirst ? *event.second : *event.first;
    Call(c, event.phase, event.pair.trigger, other, collision_);
}

bool ContactDispatcher::StillDeliverable(const GameObject& receiver,
                                         const PairContact& event) const {
    // Nothing was forgotten since the event was found live, so it still is; an exit can go to
    // an object that was already leaving, so it is always checked.
    if (event.phase != ContactPhase::Exit && pairs_.forgotten() == checkedAt_) return true;
    return Recheck(receiver.Handle(), event);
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
    collision_.rigidbody = BodyOf(event, !toFirst);
    collision_.transform =
        collision_.rigidbody ? collision_.rigidbody->ownTransform_ : other.ownTransform_;
    collision_.gameObject = other.gameObject();
    collision_.relativeVelocity = toFirst ? event.relativeVelocity : -event.relativeVelocity;
    std::vector<ContactPoint>& contacts = collision_.contacts;
    contacts.clear();
    if (!samples) return;
    const ContactSample* sample = samples->data() + event.contactBegin;
    const ContactSample* const end = samples->data() + event.contactEnd;
    // The samples' normals point toward the first collider.
    for (; sample != end; ++sample) {
        contacts.push_back({sample->point, toFirst ? sample->normal : -sample->normal, &self,
                            &other, sample->separation});
    }
}
