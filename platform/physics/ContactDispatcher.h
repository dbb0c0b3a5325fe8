#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/Collision.h"
#include "platform/physics/ContactHearing.h"
#include "platform/physics/ContactPairs.h"

class GameObject;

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
    explicit ContactDispatcher(ContactPairs& pairs) : pairs_(pairs) {}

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

    void DeliverTo(GameObject& receiver, Delivery& delivery);
    static bool Hears(const GameObject& receiver, ContactHearing& known);
    bool StillDeliverable(ObjectHandle receiver, const PairContact& event) const;
    bool Recheck(ObjectHandle receiver, const PairContact& event) const;
    void FillCollision(const PairContact& event, bool toFirst,
                       const std::vector<ContactSample>* samples);

    ContactPairs& pairs_;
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
