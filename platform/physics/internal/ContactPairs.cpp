/*
 * Compares each step's gathered contact runs with the set of pairs that touched after the last
 * step and emits Enter, Stay and Exit events. Advance has the runs sorted by serial, walks them
 * and the old set side by side in one pass, and swaps the newly built set in. Between steps,
 * Forget takes out the pairs of a departing collider, and MarkAnnounced records on the stored pair
 * which side has heard of it, a flag the next Advance carries on. All of this depends on the
 * touching set staying sorted by its two serials.
 */
#include "platform/physics/internal/ContactPairs.h"

#include <algorithm>
#include <bit>
#include <tuple>

#include "platform/physics/Collider.h"

namespace {

// The first serial decides and the second breaks ties, so (2, 9) comes before (3, 1). A template,
// because Advance compares a stored pair with a gathered run.
template <class A, class B>
bool KeyLess(const A& a, const B& b) {
    return std::tie(a.firstSerial, a.secondSerial) < std::tie(b.firstSerial, b.secondSerial);
}

template <class A, class B>
bool SameKey(const A& a, const B& b) {
    return a.firstSerial == b.firstSerial && a.secondSerial == b.secondSerial;
}

// Null means the handle no longer resolves; callers then leave the exit out.
Collider* Live(ObjectHandle handle) {
    // A pair's handles were taken from colliders.
    return static_cast<Collider*>(Object::Resolve(handle));
}

}  // namespace

// A true result promises that order_ still fits these runs, so lastRuns_ and order_ must change
// together: whoever gets false has to sort again. Two empty lists count as the same, and order_ is
// then empty too.
bool ContactPairs::SameRunsAsLast(const std::vector<GatheredPair>& gathered) {
    bool same = gathered.size() == lastRuns_.size();
    for (std::size_t i = 0; same && i < gathered.size(); ++i) {
        same = gathered[i].firstSerial == lastRuns_[i].first &&
               gathered[i].secondSerial == lastRuns_[i].second;
    }
    if (same) return true;
    lastRuns_.clear();
    for (const GatheredPair& run : gathered)
        lastRuns_.push_back({run.firstSerial, run.secondSerial});
    return false;
}

void ContactPairs::SortGathered(const std::vector<GatheredPair>& gathered) {
    // Bullet keeps its manifolds in place from step to step, so most steps gather the pairs of
    // the last in the same order; they sort as they did then.
    if (SameRunsAsLast(gathered)) return;
    order_.clear();
    std::uint64_t highestFirst = 0;
    std::uint64_t highestSecond = 0;
    for (const GatheredPair& run : gathered) {
        highestFirst = std::max(highestFirst, run.firstSerial);
        highestSecond = std::max(highestSecond, run.secondSerial);
    }
    // Enough bits for every index: 5 runs take 3 bits. With a highest second serial of 9 (4 bits),
    // the run (2, 9) at index 4 packs to 2 << 7 | 9 << 3 | 4 = 332, and 332 & 7 gives the 4 back.
    const int indexBits = std::bit_width(gathered.size());
    const int secondBits = std::bit_width(highestSecond);
    if (std::bit_width(highestFirst) + secondBits + indexBits <= 64) {
        // The two serials and the place in Bullet's order packed into one number, as they fit
        // unless a world enables billions of colliders: one comparison orders two runs.
        packed_.clear();
        for (std::size_t i = 0; i < gathered.size(); ++i) {
            packed_.push_back(gathered[i].firstSerial << (secondBits + indexBits) |
                              gathered[i].secondSerial << indexBits | i);
        }
        // The index in the low bits makes every key distinct and keeps runs of one pair in
        // gathered order, though std::sort is not stable.
        std::sort(packed_.begin(), packed_.end());
        const std::uint64_t indexMask = (std::uint64_t{1} << indexBits) - 1;
        for (std::uint64_t key : packed_)
            order_.push_back(static_cast<std::uint32_t>(key & indexMask));
        return;
    }
    for (std::size_t i = 0; i < gathered.size(); ++i)
        order_.push_back(static_cast<std::uint32_t>(i));
    // The index is the last key here as well, so both ways of sorting give the same order.
    std::sort(order_.begin(), order_.end(), [&gathered](std::uint32_t a, std::uint32_t b) {
        return std::tie(gathered[a].firstSerial, gathered[a].secondSerial, a) <
               std::tie(gathered[b].firstSerial, gathered[b].secondSerial, b);
    });
}

// With (1,2), (1,5), (3,4) touching and (1,5), (2,3) gathered, the events are Exit (1,2), Stay
// (1,5), Enter (2,3), Exit (3,4).
void ContactPairs::Advance(const std::vector<GatheredPair>& gathered,
                           std::vector<ContactSample>& samples, std::vector<PairContact>& events) {
    SortGathered(gathered);
    next_.clear();
    std::size_t old = 0;
    for (std::size_t k = 0; k < order_.size();) {
        const GatheredPair& key = gathered[order_[k]];
        // Both lists ascend, so an old pair below the current key can't turn up later in the step:
        // it has ended.
        while (old < touching_.size() && KeyLess(touching_[old], key)) {
            AppendExit(touching_[old++], events);
        }
        const GatheredPair& head = key;
        const TouchingPair* was = nullptr;
        if (old < touching_.size() && SameKey(touching_[old], key)) {
            was = &touching_[old++];
            if (was->trigger != head.trigger) {
                // A collider became or stopped being a trigger: one kind of touch ends and the
                // other begins.
                AppendExit(*was, events);
                was = nullptr;
            }
        }
        // Taken after the exits above are appended, since growing events would leave this
        // reference and the one to its pair dangling.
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
        // Without carrying these over, a side told of the start would lose its claim to the exit.
        // A fresh Enter starts with both false.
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
        while (end < order_.size() && SameKey(gathered[order_[end]], key)) ++end;
        // An event holds a single range, and other pairs' points may lie between the runs, so they
        // are copied to the end. Runs [0,2) and [5,6) among 8 samples become [8,11).
        if (end > k + 1) {
            // Points of one pair from several runs (parts of compound bodies) go together.
            event.contactBegin = static_cast<std::uint32_t>(samples.size());
            for (std::size_t r = k; r < end; ++r) {
                const GatheredPair& run = gathered[order_[r]];
                for (std::uint32_t s = run.sampleBegin; s < run.sampleEnd; ++s) {
                    const ContactSample point = samples[s];
                    samples.push_back(point);
                }
            }
            event.contactEnd = static_cast<std::uint32_t>(samples.size());
        }
        k = end;
        next_.push_back(pair);
    }
    while (old < touching_.size()) AppendExit(touching_[old++], events);
    // next_ was filled in key order, so the set stays sorted. Swapping keeps both buffers'
    // capacity for later steps.
    touching_.swap(next_);
}

// erase_if keeps the order of the pairs that remain, so the set needs no new sort. The exits carry
// no contact points and no body pointers.
void ContactPairs::Forget(std::uint64_t serial, Collider& gone, std::vector<PairContact>& exits) {
    // Raised even when the collider touched nothing, because the count tells others to check again
    // what they found live.
    ++forgotten_;
    std::erase_if(touching_, [&](const TouchingPair& pair) {
        const bool goneFirst = pair.firstSerial == serial;
        if (!goneFirst && pair.secondSerial != serial) return false;
        // Only the other collider is looked up; the departing one is taken from the argument. If
        // the other no longer resolves, the pair goes without an exit.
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
    // The pair may have ended since its event was made, and then there is nothing to mark.
    if (it == touching_.end() || !SameKey(*it, pair)) return;
    (firstSide ? it->firstAnnounced : it->secondAnnounced) = true;
}

// Adds nothing unless both colliders still resolve. The body pointers stay null; the body handles
// travel in the copied pair.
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
