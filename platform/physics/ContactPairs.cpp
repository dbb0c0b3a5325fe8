#include "platform/physics/ContactPairs.h"

#include <algorithm>
#include <tuple>

#include "platform/physics/Collider.h"

namespace {

template <class A, class B>
bool KeyLess(const A& a, const B& b) {
    return std::tie(a.firstSerial, a.secondSerial) < std::tie(b.firstSerial, b.secondSerial);
}

template <class A, class B>
bool SameKey(const A& a, const B& b) {
    return a.firstSerial == b.firstSerial && a.secondSerial == b.secondSerial;
}

Collider* Live(ObjectHandle handle) {
    // A pair's handles were taken from colliders.
    return static_cast<Collider*>(Object::Resolve(handle));
}

}  // namespace

void ContactPairs::Advance(std::vector<GatheredContact>& contacts, std::vector<PairContact>& events,
                           std::vector<ContactSample>& samples) {
    // Each pair's points keep Bullet's order.
    std::sort(contacts.begin(), contacts.end(),
              [](const GatheredContact& a, const GatheredContact& b) {
                  return std::tie(a.firstSerial, a.secondSerial, a.order) <
                         std::tie(b.firstSerial, b.secondSerial, b.order);
              });
    next_.clear();
    std::size_t old = 0;
    for (std::size_t i = 0; i < contacts.size();) {
        const GatheredContact& head = contacts[i];
        while (old < touching_.size() && KeyLess(touching_[old], head)) {
            AppendExit(touching_[old++], events);
        }
        PairContact event;
        event.pair = {head.firstSerial,      head.secondSerial, head.first->Handle(),
                      head.second->Handle(), head.firstBody,    head.secondBody,
                      head.trigger};
        event.first = head.first;
        event.second = head.second;
        event.relativeVelocity = head.relativeVelocity;
        event.phase = ContactPhase::Enter;
        if (old < touching_.size() && SameKey(touching_[old], head)) {
            const TouchingPair& was = touching_[old++];
            if (was.trigger == head.trigger) {
                event.phase = ContactPhase::Stay;
                event.pair.firstAnnounced = was.firstAnnounced;
                event.pair.secondAnnounced = was.secondAnnounced;
            } else {
                // A collider became or stopped being a trigger: one kind of touch ends and the
                // other begins.
                AppendExit(was, events);
            }
        }
        event.contactBegin = static_cast<std::uint32_t>(samples.size());
        for (; i < contacts.size() && SameKey(contacts[i], head); ++i) {
            samples.push_back(contacts[i].sample);
        }
        event.contactEnd = static_cast<std::uint32_t>(samples.size());
        events.push_back(event);
        next_.push_back(event.pair);
    }
    while (old < touching_.size()) AppendExit(touching_[old++], events);
    touching_.swap(next_);
}

void ContactPairs::Forget(std::uint64_t serial, Collider& gone, std::vector<PairContact>& exits) {
    ++forgotten_;
    std::erase_if(touching_, [&](const TouchingPair& pair) {
        const bool goneFirst = pair.firstSerial == serial;
        if (!goneFirst && pair.secondSerial != serial) return false;
        Collider* other = Live(goneFirst ? pair.second : pair.first);
        if (other) {
            PairContact exit;
            exit.phase = ContactPhase::Exit;
            exit.pair = pair;
            exit.first = goneFirst ? &gone : other;
            exit.second = goneFirst ? other : &gone;
            exits.push_back(exit);
        }
        return true;
    });
}

void ContactPairs::MarkAnnounced(const TouchingPair& pair, bool firstSide) {
    auto it = std::lower_bound(
        touching_.begin(), touching_.end(), pair,
        [](const TouchingPair& a, const TouchingPair& b) { return KeyLess(a, b); });
    if (it == touching_.end() || !SameKey(*it, pair)) return;
    (firstSide ? it->firstAnnounced : it->secondAnnounced) = true;
}

void ContactPairs::AppendExit(const TouchingPair& pair, std::vector<PairContact>& events) const {
    Collider* first = Live(pair.first);
    Collider* second = Live(pair.second);
    if (!first || !second) return;
    PairContact event;
    event.phase = ContactPhase::Exit;
    event.pair = pair;
    event.first = first;
    event.second = second;
    events.push_back(event);
}
