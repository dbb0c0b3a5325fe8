#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"

class Collider;
class Rigidbody;

enum class ContactPhase { Enter, Stay, Exit };

// Two colliders touching, the one made first (lower serial) first.
struct TouchingPair {
    std::uint64_t firstSerial = 0;
    std::uint64_t secondSerial = 0;
    ObjectHandle first;
    ObjectHandle second;
    ObjectHandle firstBody;  // the bodies the colliders moved with in the step; null if static
    ObjectHandle secondBody;
    bool trigger = false;  // either of the two is a trigger
    // Whether each side has been told the pair began; only a side told of the start hears the end.
    bool firstAnnounced = false;
    bool secondAnnounced = false;
};

// One contact point of a pair, its normal pointing toward the pair's first collider.
struct ContactSample {
    Vector3 point;
    Vector3 normal;
    float separation = 0.0f;
};

// The touching points of one pair of colliders that come in a row in one of Bullet's manifolds,
// read after a step. Its points are a range of the step's samples, in Bullet's order.
struct GatheredPair {
    Collider* first = nullptr;
    Collider* second = nullptr;
    std::uint64_t firstSerial = 0;
    std::uint64_t secondSerial = 0;
    ObjectHandle firstHandle;  // of the colliders
    ObjectHandle secondHandle;
    Rigidbody* firstRigidbody = nullptr;
    Rigidbody* secondRigidbody = nullptr;
    ObjectHandle firstBody;
    ObjectHandle secondBody;
    bool trigger = false;
    Vector3 relativeVelocity;  // the second's velocity minus the first's
    std::uint32_t sampleBegin = 0;
    std::uint32_t sampleEnd = 0;
};

// An event for a pair. The collider pointers stay valid until the event is delivered, even when
// a collider is destroyed meanwhile, since the engine frees destroyed objects only after its
// phase end has delivered the queued exits; the handles tell whether it still lives.
struct PairContact {
    ContactPhase phase = ContactPhase::Stay;
    TouchingPair pair;
    Collider* first = nullptr;
    Collider* second = nullptr;
    // The bodies of a step's begin and stay events as gathered, null in exits; live while
    // nothing has been forgotten since.
    Rigidbody* firstRigidbody = nullptr;
    Rigidbody* secondRigidbody = nullptr;
    Vector3 relativeVelocity;
    std::uint32_t contactBegin = 0;  // its contact points in the step's samples
    std::uint32_t contactEnd = 0;
};

// The set of touching pairs, step to step. Each step's pairs, as gathered from Bullet's
// manifolds, are compared with the last step's set: a new pair begins, a pair in both stays, a
// pair gone ends. Pairs are ordered by the colliders' serials, never by address, so events come
// in the same order in every run.
class ContactPairs {
public:
    // Appends the step's events in pair order and makes the gathered pairs the touching set.
    // The events index the gathered samples; a pair gathered in more than one run has its points
    // appended to the samples in Bullet's order.
    void Advance(const std::vector<GatheredPair>& gathered, std::vector<ContactSample>& samples,
                 std::vector<PairContact>& events);
    // The collider with this serial left the world: its pairs end now. Appends their exit
    // events, which carry gone even if it is being destroyed.
    void Forget(std::uint64_t serial, Collider& gone, std::vector<PairContact>& exits);
    void MarkAnnounced(const TouchingPair& pair, bool firstSide);
    void Clear() { touching_.clear(); }
    // Room for this many touching pairs without allocating.
    void Reserve(std::size_t pairs) {
        touching_.reserve(pairs);
        next_.reserve(pairs);
        order_.reserve(pairs);
        packed_.reserve(pairs);
        lastRuns_.reserve(pairs);
    }
    // A body left the world: it counts as forgotten too.
    void ForgetBody() { ++forgotten_; }
    // Counts the colliders and bodies forgotten. Every way a collider, a body or an object that
    // hears their events stops taking part (destroyed, disabled, deactivated) forgets a collider
    // or a body, so while this stands still, what was live is still live.
    std::uint64_t forgotten() const { return forgotten_; }

private:
    // Into order_: the gathered runs by their serials, runs of one pair in Bullet's order.
    void SortGathered(const std::vector<GatheredPair>& gathered);
    // Whether the runs are those of the last sort, pair for pair; if not, they are kept for
    // the next step's question.
    bool SameRunsAsLast(const std::vector<GatheredPair>& gathered);
    void AppendExit(const TouchingPair& pair, std::vector<PairContact>& events) const;

    std::vector<TouchingPair> touching_;  // sorted by serials
    std::vector<TouchingPair> next_;
    std::vector<std::uint32_t> order_;
    std::vector<std::uint64_t> packed_;                              // SortGathered's keys
    std::vector<std::pair<std::uint64_t, std::uint64_t>> lastRuns_;  // their serials, in order
    std::uint64_t forgotten_ = 0;
};
