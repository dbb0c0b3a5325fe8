/*
 * Turns the contact runs gathered in a step into Enter, Stay and Exit events by merging them with
 * the pairs left touching by the step before. Advance sorts the runs by their two serials and
 * walks them beside touching_, which has to stay in that same order: next_ is filled in key order,
 * Forget erases without reordering, and MarkAnnounced searches it by halves. The announced flags
 * live in touching_ and travel from step to step, so that an exit can tell which side heard the
 * start.
 */
#include "platform/physics/ContactPairs.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "platform/physics/Collider.h"

namespace {

// Two types, because a touching pair is compared both with its own kind and with a SortKey.
template <class A, class B>
bool KeyLess(const A& a, const B& b) {
    return std::tie(a.firstSerial, a.secondSerial) < std::tie(b.firstSerial, b.secondSerial);
}

template <class A, class B>
bool SameKey(const A& a, const B& b) {
    return a.firstSerial == b.firstSerial && a.secondSerial == b.secondSerial;
}

// Null once the collider is gone. Unlike the dispatcher's check, a disabled collider still counts
// here.
Collider* Live(ObjectHandle handle) {
    // A pair's handles were taken from colliders.
    return static_cast<Collider*>(Object::Resolve(handle));
}

}  // namespace

// Leaves order_ sorted by first serial, then second, each key carrying the index of its run so
// Advance can find it again.
void ContactPairs::SortGathered(const std::vector<GatheredPair>& gathered) {
    order_.clear();
    std::uint64_t highestFirst = 0;
    std::uint64_t highestSecond = 0;
    for (std::size_t i = 0; i < gathered.size(); ++i) {
        const GatheredPair& run = gathered[i];
        order_.push_back({run.firstSerial, run.secondSerial, static_cast<std::uint32_t>(i)});
        // The highest serials bound the number of byte passes below.
        highestFirst = std::max(highestFirst, run.firstSerial);
        highestSecond = std::max(highestSecond, run.secondSerial);
    }
    // A few runs sort faster by comparison; the order is the same, as the keys are unique.
    constexpr std::size_t kFewRuns = 48;
    if (order_.size() < kFewRuns) {
        std::sort(order_.begin(), order_.end());
        return;
    }
    // Least significant byte first, and the lesser key before the greater: each pass is stable, so
    // sorting by firstSerial afterwards keeps ties in secondSerial order. A highest serial of 300
    // takes two passes, as 300 >> 16 is 0. Testing shift < 64 first avoids an undefined shift by
    // the full width.
    for (int shift = 0; shift < 64 && (highestSecond >> shift) != 0; shift += 8) {
        SortPass(&SortKey::secondSerial, shift);
    }
    for (int shift = 0; shift < 64 && (highestFirst >> shift) != 0; shift += 8) {
        SortPass(&SortKey::firstSerial, shift);
    }
}

// One stable counting pass over the byte of the serial at shift.
void ContactPairs::SortPass(std::uint64_t SortKey::*serial, int shift) {
    // A digit is counted one slot up, so after the running sum start[d] is the first output place
    // for digit d. Digits 2, 0, 2 give start[0] = 0 and start[2] = 1: the 0 lands in place 0, the
    // 2s in 1 and 2.
    std::array<std::uint32_t, 257> start{};
    for (const SortKey& key : order_) ++start[((key.*serial >> shift) & 0xff) + 1];
    for (std::size_t d = 1; d < start.size(); ++d) start[d] += start[d - 1];
    sorted_.resize(order_.size());
    // Walking forward and bumping the slot keeps keys with equal digits in their old order, which
    // the later passes depend on.
    for (const SortKey& key : order_) sorted_[start[(key.*serial >> shift) & 0xff]++] = key;
    order_.swap(sorted_);
}

void ContactPairs::Advance(const std::vector<GatheredPair>& gathered,
                           std::vector<ContactSample>& samples, std::vector<PairContact>& events) {
    SortGathered(gathered);
    next_.clear();
    std::size_t old = 0;
    for (std::size_t k = 0; k < order_.size();) {
        const SortKey& key = order_[k];
        // Old pairs that sort before this key were not gathered this time, so they have ended.
        while (old < touching_.size() && KeyLess(touching_[old], key)) {
            AppendExit(touching_[old++], events);
        }
        const GatheredPair& head = gathered[key.index];
        const TouchingPair* was = nullptr;
        if (old < touching_.size() && SameKey(touching_[old], key)) {
            // Stays valid through the loop, since touching_ is not changed until the swap at the
            // end.
            was = &touching_[old++];
            if (was->trigger != head.trigger) {
                // A collider became or stopped being a trigger: one kind of touch ends and the
                // other begins.
                AppendExit(*was, events);
                // With no predecessor the event below becomes an Enter with both announced flags
                // cleared.
                was = nullptr;
            }
        }
        // The references to this element hold because nothing else is added to events before the
        // next turn of the loop.
        PairContact& event = events.emplace_back();
        event.phase = was ? ContactPhase::Stay : ContactPhase::Enter;
        TouchingPair& pair = event.pair;
        pair.firstSerial = head.firstSerial;
        pair.secondSerial = head.secondSerial;
        pair.first = head.firstHandle;
        pair.second = head.secondHandle;
        pair.firstBody = head.firstBody;
        pair.secondBody = head.secondBody;
        pair.trigger = head.trigger;
        // Carried over from the last step; losing them would keep the eventual exit from being
        // delivered.
        pair.firstAnnounced = was && was->firstAnnounced;
        pair.secondAnnounced = was && was->secondAnnounced;
        event.first = head.first;
        event.second = head.second;
        event.firstRigidbody = head.firstRigidbody;
        event.secondRigidbody = head.secondRigidbody;
        event.relativeVelocity = head.relativeVelocity;
        event.contactBegin = head.sampleBegin;
        event.contactEnd = head.sampleEnd;
        std::size_t end = k + 1;
        while (end < order_.size() && SameKey(order_[end], key)) ++end;
        // With 10 samples so far, runs [0, 2) and [5, 6) are copied to the end and the event's
        // range becomes [10, 13). The other fields come from the first run.
        if (end > k + 1) {
            // Points of one pair from several runs (parts of compound bodies) go together.
            event.contactBegin = static_cast<std::uint32_t>(samples.size());
            for (std::size_t r = k; r < end; ++r) {
                const GatheredPair& run = gathered[order_[r].index];
                for (std::uint32_t s = run.sampleBegin; s < run.sampleEnd; ++s) {
                    const ContactSample point = samples[s];
                    samples.push_back(point);
                }
            }
            event.contactEnd = static_cast<std::uint32_t>(samples.size());
        }
        k = end;
        // Keys come up in ascending order, so next_ is sorted as it is built.
        next_.push_back(pair);
    }
    while (old < touching_.size()) AppendExit(touching_[old++], events);
    touching_.swap(next_);
}

// Counts up even when the collider touched nothing, as the dispatcher compares this count to know
// whether its liveness checks still hold. A pair whose other collider no longer resolves is
// dropped without an exit.
void ContactPairs::Forget(std::uint64_t serial, Collider& gone, std::vector<PairContact>& exits) {
    ++forgotten_;
    std::erase_if(touching_, [&](const TouchingPair& pair) {
        const bool goneFirst = pair.firstSerial == serial;
        if (!goneFirst && pair.secondSerial != serial) return false;
        Collider* other = Live(goneFirst ? pair.second : pair.first);
        if (other) {
            PairContact exit;
            exit.phase = ContactPhase::Exit;
            // Copied before the pair is erased, with the flags that decide which sides hear the
            // exit.
            exit.pair = pair;
            exit.first = goneFirst ? &gone : other;
            exit.second = goneFirst ? other : &gone;
            exits.push_back(exit);
        }
        return true;
    });
}

// Events hold copies of their pair, so the flag must be set on the stored one to reach the next
// step or the exit.
void ContactPairs::MarkAnnounced(const TouchingPair& pair, bool firstSide) {
    auto it = std::lower_bound(
        touching_.begin(), touching_.end(), pair,
        [](const TouchingPair& a, const TouchingPair& b) { return KeyLess(a, b); });
    // A callback may have made the pair be forgotten since the event was built; then there is
    // nothing to mark.
    if (it == touching_.end() || !SameKey(*it, pair)) return;
    (firstSide ? it->firstAnnounced : it->secondAnnounced) = true;
}

// Adds nothing if either collider is gone, since the event needs a pointer to both.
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
