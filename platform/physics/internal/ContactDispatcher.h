#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/ComponentType.h"

#include "platform/physics/Collision.h"
#include "platform/physics/ContactHearing.h"
#include "platform/physics/internal/ContactPairs.h"

class Component;
class GameObject;
class Rigidbody;
class World;

// Hands contact and trigger events to every component of the objects involved: the collider's
// own object and, when different, the object of the body it moves with. Disabled components
// hear them too, so a behaviour can be switched on by a touch. Before each call both colliders
// and the receiving object must still be live, since an earlier callback may have destroyed or
// deactivated any of them.
//
// A collider that leaves the world (destroyed, disabled, deactivated) ends its pairs at once and
// queues their exits, which are delivered at a defined point and never from inside the call that
// caused them: during the physics dispatch, once the event whose callback caused them is done;
// anywhere else, at the end of the engine phase it happened in (the Update pass, the routine
// pass, LateUpdate, ...), or when the next frame begins if it happened between frames. Each exit
// is delivered once.
class ContactDispatcher {
public:
    explicit ContactDispatcher(ContactPairs& pairs);

    // Delivers a step's events in order.
    void Dispatch(const std::vector<PairContact>& events,
                  const std::vector<ContactSample>& samples);
    // Where the exits of a collider leaving the world wait for DeliverPending.
    std::vector<PairContact>& pending() { return pending_; }
    // Delivers the pending exits now, unless events are being dispatched: then after the
    // current one. The engine calls it at the end of every phase.
    void DeliverPending();

private:
    void Drain();
    void DeliverEvent(const PairContact& event, const std::vector<ContactSample>* samples);
    void Deliver(const PairContact& event, bool toFirst, const std::vector<ContactSample>* samples);
    // One side of an event on its way to the components of its one or two objects.
    struct Delivery {
        const PairContact& event;
        bool toFirst;
        const std::vector<ContactSample>* samples;
        bool filled = false;  // collision_ describes it
    };

    // To the components of the receiver that can hear it, as `known` lists them.
    void DeliverTo(GameObject& receiver, const ContactHearing& hearing, Delivery& delivery);
    void Hear(Component& c, Delivery& delivery);
    // The components of the receiver that can hear contacts, worked out again once the world's
    // structure changed.
    const ContactHearing& Hearers(const GameObject& receiver, ContactHearing& known) const;
    void FindHearers(const GameObject& receiver, ContactHearing& known) const;
    // The body the first or the second collider moved with in the step, if it is still live.
    Rigidbody* BodyOf(const PairContact& event, bool first) const;
    // The engine's own transform, body and collider classes never hear contacts, so an object
    // made of them alone (a piece of the level) costs no call. A class derived from them has a
    // type of its own and is called.
    bool Silent(const Component& c) const;
    bool StillDeliverable(const GameObject& receiver, const PairContact& event) const;
    bool Recheck(ObjectHandle receiver, const PairContact& event) const;
    void FillCollision(const PairContact& event, bool toFirst,
                       const std::vector<ContactSample>* samples);

    ContactPairs& pairs_;
    const std::array<ComponentTypeId, 5> silent_;
    World* world_ = nullptr;  // the running world, read at each delivery's start
    std::vector<PairContact> pending_;
    Collision collision_;  // reused from event to event; delivery never nests
    // pairs_.forgotten() when the current event was last found live: checking again is needed
    // only once it has moved.
    std::uint64_t checkedAt_ = 0;
    // pairs_.forgotten() when the step's events were gathered.
    std::uint64_t gatheredAt_ = 0;
    bool dispatching_ = false;
    bool draining_ = false;
};
