#include "games/bakiak/RoutePlanner.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <tuple>

namespace Tavoro::Bakiak {

namespace {

// Lanes a player tells apart across the road, and the road walked in steps of half a unit;
// a lane is changed at most every second step, as a finger would.
constexpr int kLaneCount = 11;
constexpr float kLaneStep = 0.5f;
constexpr float kStep = 0.5f;
constexpr int kStepsPerChange = 2;
// States kept from step to step: the best ones, not every one.
constexpr std::size_t kBeam = 120;
// Everything the planner keeps track of fits one 64-bit mask per kind.
constexpr std::size_t kMaxTracked = 64;
// The line's box is one unit wide, people and coins are touched within a box of one unit.
constexpr float kLineHalfWidth = 0.5f;
constexpr float kSpotHalf = 0.5f;
constexpr float kBlockHalfDepth = 0.5f;
// A block held back by one person for a third of a second while the line runs two units.
constexpr float kPushPerPerson = 2.0f;
constexpr float kEps = 1e-4f;

float LaneX(int lane) {
    return -2.5f + kLaneStep * static_cast<float>(lane);
}

struct State {
    int lane = 0;
    int people = 0;
    float frozenUntil = -1.0f;
    std::uint64_t joined = 0;  // people taken
    std::uint64_t coins = 0;
    std::uint64_t paid = 0;  // blocks used up
    int changes = 0;
    int parent = -1;  // index in the previous step's states

    auto Key() const { return std::tie(lane, people, frozenUntil, joined, paid); }
    // Better first: more people, then more coins, then fewer changes of lane.
    bool Better(const State& other) const {
        const int c = std::popcount(coins);
        const int oc = std::popcount(other.coins);
        return std::tie(people, c, other.changes) > std::tie(other.people, oc, changes);
    }
};

class Search {
public:
    Search(const RoadView& view, float stretch) : view_(view), end_(view.front + stretch) {
        Track(view.people, people_, view.front - 64.0f);
        Track(view.coins, coins_, view.front - 64.0f);
        for (const RoadView::Block& b : view.blocks) {
            if (blocks_.size() < kMaxTracked && b.z + kBlockHalfDepth > view.front - 64.0f &&
                b.z - kBlockHalfDepth < end_) {
                blocks_.push_back(b);
            }
        }
    }

    RoutePlanner::Plan Run() {
        State start;
        start.lane = NearestLane(view_.lineX);
        start.people = view_.lineLength;
        steps_.push_back({start});
        float z = view_.front;
        for (int step = 0; z < end_; ++step, z += kStep) {
            std::vector<State> next;
            const std::vector<State>& now = steps_.back();
            for (std::size_t i = 0; i < now.size(); ++i)
                Expand(now[i], static_cast<int>(i), z, step, next);
            if (next.empty()) return Result(false);
            Keep(next);
            steps_.push_back(std::move(next));
        }
        return Result(true);
    }

private:
    void Track(const std::vector<RoadView::Spot>& all, std::vector<RoadView::Spot>& out,
               float from) {
        for (const RoadView::Spot& s : all) {
            if (out.size() < kMaxTracked && s.z + kSpotHalf > from && s.z - kSpotHalf < end_) {
                out.push_back(s);
            }
        }
    }

    static int NearestLane(float x) {
        const int lane = static_cast<int>(std::lround((x + 2.5f) / kLaneStep));
        return std::clamp(lane, 0, kLaneCount - 1);
    }

    // Spots the line's box touches while it moves across from x0 to x1 with its front at z.
    static std::uint64_t Touched(const std::vector<RoadView::Spot>& spots, std::uint64_t taken,
                                 float x0, float x1, float z, int length) {
        const float low = std::min(x0, x1) - kLineHalfWidth;
        const float high = std::max(x0, x1) + kLineHalfWidth;
        std::uint64_t touched = 0;
        for (std::size_t i = 0; i < spots.size(); ++i) {
            const std::uint64_t bit = std::uint64_t{1} << i;
            if (taken & bit) continue;
            const RoadView::Spot& s = spots[i];
            if (s.x + kSpotHalf > low && s.x - kSpotHalf < high && s.z + kSpotHalf > z - length &&
                s.z - kSpotHalf < z) {
                touched |= bit;
            }
        }
        return touched;
    }

    // Whether a standing block beside the line's body lies in the way across.
    bool Walled(const State& s, float x0, float x1, float z) const {
        const float low = std::min(x0, x1) - kLineHalfWidth;
        const float high = std::max(x0, x1) + kLineHalfWidth;
        for (std::size_t i = 0; i < blocks_.size(); ++i) {
            if (s.paid & (std::uint64_t{1} << i)) continue;
            const RoadView::Block& b = blocks_[i];
            const bool across = b.x + b.halfWidth > low + kEps && b.x - b.halfWidth < high - kEps;
            const bool beside = b.z + kBlockHalfDepth > z - static_cast<float>(s.people) &&
                                b.z - kBlockHalfDepth < z;
            // One the line already stands in is being pushed, not passed.
            const bool inLane = std::fabs(b.x - x0) < b.halfWidth + kLineHalfWidth - kEps;
            if (across && beside && !inLane) return true;
        }
        return false;
    }

    void Join(State& s, float x0, float x1, float z) const {
        const std::uint64_t joined = Touched(people_, s.joined, x0, x1, z, s.people);
        s.joined |= joined;
        s.people += std::popcount(joined);
        s.coins |= Touched(coins_, s.coins, x0, x1, z, s.people);
    }

    // Runs the front from z one step on in the state's lane; false when the line runs out.
    bool Advance(State& s, float z) const {
        const float x = LaneX(s.lane);
        const float z2 = z + kStep;
        for (std::size_t i = 0; i < blocks_.size(); ++i) {
            const std::uint64_t bit = std::uint64_t{1} << i;
            if (s.paid & bit) continue;
            const RoadView::Block& b = blocks_[i];
            const float back = b.z - kBlockHalfDepth;
            if (std::fabs(x - b.x) >= b.halfWidth + kLineHalfWidth - kEps) continue;
            if (back <= z - kEps || back > z2 + kEps) continue;
            if (s.people <= b.count) return false;
            s.people -= b.count;
            s.paid |= bit;
            s.frozenUntil = std::max(s.frozenUntil, z2) + kPushPerPerson * b.count;
        }
        Join(s, x, x, z2);
        return true;
    }

    void Expand(const State& from, int index, float z, int step, std::vector<State>& out) const {
        const bool mayTurn = z >= from.frozenUntil && step % kStepsPerChange == 0;
        const float x0 = LaneX(from.lane);
        for (int lane = 0; lane < kLaneCount; ++lane) {
            if (lane != from.lane && !mayTurn) continue;
            const float x1 = LaneX(lane);
            if (lane != from.lane && Walled(from, x0, x1, z)) continue;
            State s = from;
            s.parent = index;
            s.lane = lane;
            if (lane != from.lane) {
                s.changes += 1;
                Join(s, x0, x1, z);
            }
            if (Advance(s, z)) out.push_back(s);
        }
    }

    static void Keep(std::vector<State>& states) {
        std::sort(states.begin(), states.end(), [](const State& a, const State& b) {
            if (a.Key() != b.Key()) return a.Key() < b.Key();
            return a.Better(b);
        });
        states.erase(std::unique(states.begin(), states.end(),
                                 [](const State& a, const State& b) { return a.Key() == b.Key(); }),
                     states.end());
        const std::size_t kept = std::min(kBeam, states.size());
        std::partial_sort(states.begin(), states.begin() + static_cast<long>(kept), states.end(),
                          [](const State& a, const State& b) { return a.Better(b); });
        states.resize(kept);
    }

    RoutePlanner::Plan Result(bool finished) const {
        RoutePlanner::Plan plan;
        if (steps_.size() < 2) {
            plan.lane = LaneX(steps_.front().front().lane);
            return plan;
        }
        const std::vector<State>& last = steps_.back();
        const State& best = last.front();
        plan.people = finished ? best.people : 0;
        plan.coins = std::popcount(best.coins);
        // Back through the parents to the first step.
        std::vector<int> lanes(steps_.size());
        int index = 0;
        for (std::size_t step = steps_.size(); step-- > 0;) {
            const State& s = steps_[step][static_cast<std::size_t>(index)];
            lanes[step] = s.lane;
            index = s.parent;
        }
        plan.lane = LaneX(lanes[1]);
        plan.route.push_back({LaneX(lanes[0]), view_.front});
        for (std::size_t step = 1; step < lanes.size(); ++step) {
            if (lanes[step] == lanes[step - 1]) continue;
            const float z = view_.front + kStep * static_cast<float>(step - 1);
            plan.route.push_back({LaneX(lanes[step - 1]), z});
            plan.route.push_back({LaneX(lanes[step]), z + kStep / 2});
        }
        plan.route.push_back({LaneX(lanes.back()), Reached()});
        return plan;
    }

    float Reached() const { return view_.front + kStep * static_cast<float>(steps_.size() - 1); }

    const RoadView& view_;
    float end_;
    std::vector<RoadView::Spot> people_;
    std::vector<RoadView::Spot> coins_;
    std::vector<RoadView::Block> blocks_;
    std::vector<std::vector<State>> steps_;
};

}  // namespace

RoutePlanner::Plan RoutePlanner::Best(const RoadView& view, float stretch) {
    return Search(view, stretch).Run();
}

}  // namespace Tavoro::Bakiak
