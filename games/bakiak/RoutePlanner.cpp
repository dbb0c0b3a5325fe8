#include "games/bakiak/RoutePlanner.h"

#include <algorithm>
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
// Everything the planner keeps track of fits one 64-bit mask per kind.
constexpr std::size_t kMaxTracked = 64;
// The line's box is one unit wide, people and coins are touched within a box of one unit.
constexpr float kLineHalfWidth = 0.5f;
constexpr float kSpotHalf = 0.5f;
constexpr float kBlockHalfDepth = 0.5f;
// A block held back by one person for a third of a second while the line runs two units.
constexpr float kPushPerPerson = 2.0f;
constexpr float kEps = 1e-4f;
// People and blocks as far behind the front as the longest line reaches still count.
constexpr float kLongestLine = 64.0f;

float LaneX(int lane) {
    return -2.5f + kLaneStep * static_cast<float>(lane);
}

using State = RoutePlanner::State;

auto KeyOf(const State& s) {
    return std::tie(s.lane, s.people, s.frozenUntil, s.joined, s.paid);
}

// Better first: more people, then more coins, then fewer changes of lane.
bool Better(const State& a, const State& b) {
    return std::tie(a.people, a.coinCount, b.changes) > std::tie(b.people, b.coinCount, a.changes);
}

int NearestLane(float x) {
    const int lane = static_cast<int>(std::lround((x + 2.5f) / kLaneStep));
    return std::clamp(lane, 0, kLaneCount - 1);
}

// Spots the line's box touches while it moves across from x0 to x1 with its front at z, and
// how many: counted here, where the planner's hottest loop finds them, rather than afterwards.
struct Touch {
    std::uint64_t spots = 0;
    int count = 0;
};

Touch Touched(const std::vector<RoadView::Spot>& spots, std::uint64_t taken, float x0, float x1,
              float z, int length) {
    const float low = std::min(x0, x1) - kLineHalfWidth;
    const float high = std::max(x0, x1) + kLineHalfWidth;
    Touch touched;
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        if (taken & bit) continue;
        const RoadView::Spot& s = spots[i];
        if (s.x + kSpotHalf > low && s.x - kSpotHalf < high && s.z + kSpotHalf > z - length &&
            s.z - kSpotHalf < z) {
            touched.spots |= bit;
            ++touched.count;
        }
    }
    return touched;
}

// What lies within reach of the stretch, at most one mask's worth of each kind.
template <class T>
void TrackWithin(const std::vector<T>& all, std::vector<T>& out, float from, float to, float half) {
    out.clear();
    for (const T& item : all) {
        if (out.size() < kMaxTracked && item.z + half > from && item.z - half < to) {
            out.push_back(item);
        }
    }
}

}  // namespace

void RoutePlanner::Track(const RoadView& view) {
    const float from = view.front - kLongestLine;
    TrackWithin(view.people, people_, from, end_, kSpotHalf);
    TrackWithin(view.coins, coins_, from, end_, kSpotHalf);
    TrackWithin(view.blocks, blocks_, from, end_, kBlockHalfDepth);
}

const RoutePlanner::Plan& RoutePlanner::Best(const RoadView& view, float stretch) {
    front_ = view.front;
    end_ = view.front + stretch;
    Track(view);
    used_ = 0;
    const auto nextStep = [this]() -> std::vector<State>& {
        if (used_ == steps_.size()) steps_.emplace_back();
        std::vector<State>& states = steps_[used_++];
        states.clear();
        return states;
    };
    State start;
    start.lane = NearestLane(view.lineX);
    start.people = view.lineLength;
    nextStep().push_back(start);
    float z = front_;
    for (int step = 0; z < end_; ++step, z += kStep) {
        std::vector<State>& next = nextStep();
        const std::vector<State>& now = steps_[used_ - 2];
        for (std::size_t i = 0; i < now.size(); ++i) {
            Expand(now[i], static_cast<int>(i), z, step, next);
        }
        if (next.empty()) {
            --used_;
            Finish(false);
            return plan_;
        }
        Keep(next);
    }
    Finish(true);
    return plan_;
}

// Whether a standing block beside the line's body lies in the way across.
bool RoutePlanner::Walled(const State& s, float x0, float x1, float z) const {
    const float low = std::min(x0, x1) - kLineHalfWidth;
    const float high = std::max(x0, x1) + kLineHalfWidth;
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        if (s.paid & (std::uint64_t{1} << i)) continue;
        const RoadView::Block& b = blocks_[i];
        const bool across = b.x + b.halfWidth > low + kEps && b.x - b.halfWidth < high - kEps;
        const bool beside =
            b.z + kBlockHalfDepth > z - static_cast<float>(s.people) && b.z - kBlockHalfDepth < z;
        // One the line already stands in is being pushed, not passed.
        const bool inLane = std::fabs(b.x - x0) < b.halfWidth + kLineHalfWidth - kEps;
        if (across && beside && !inLane) return true;
    }
    return false;
}

void RoutePlanner::Join(State& s, float x0, float x1, float z) const {
    const Touch joined = Touched(people_, s.joined, x0, x1, z, s.people);
    s.joined |= joined.spots;
    s.people += joined.count;
    const Touch coins = Touched(coins_, s.coins, x0, x1, z, s.people);
    s.coins |= coins.spots;
    s.coinCount += coins.count;
}

// Runs the front from z one step on in the state's lane; false when the line runs out.
bool RoutePlanner::Advance(State& s, float z) const {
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
        s.frozenUntil = std::max(s.frozenUntil, z2) + kPushPerPerson * static_cast<float>(b.count);
    }
    Join(s, x, x, z2);
    return true;
}

void RoutePlanner::Expand(const State& from, int index, float z, int step,
                          std::vector<State>& out) const {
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

void RoutePlanner::Keep(std::vector<State>& states) {
    std::sort(states.begin(), states.end(), [](const State& a, const State& b) {
        if (KeyOf(a) != KeyOf(b)) return KeyOf(a) < KeyOf(b);
        return Better(a, b);
    });
    states.erase(std::unique(states.begin(), states.end(),
                             [](const State& a, const State& b) { return KeyOf(a) == KeyOf(b); }),
                 states.end());
    const std::size_t kept = std::min(beam_, states.size());
    std::partial_sort(states.begin(), states.begin() + static_cast<long>(kept), states.end(),
                      Better);
    states.resize(kept);
}

// Reads the best way back through the parents, from the last step to the first.
void RoutePlanner::Finish(bool finished) {
    plan_.route.clear();
    const State& best = steps_[used_ - 1].front();
    plan_.people = finished ? best.people : 0;
    plan_.coins = best.coinCount;
    lanes_.resize(used_);
    int index = 0;
    for (std::size_t step = used_; step-- > 0;) {
        const State& s = steps_[step][static_cast<std::size_t>(index)];
        lanes_[step] = s.lane;
        index = s.parent;
    }
    plan_.lane = LaneX(lanes_[used_ > 1 ? 1 : 0]);
    plan_.route.push_back({LaneX(lanes_[0]), front_});
    for (std::size_t step = 1; step < used_; ++step) {
        if (lanes_[step] == lanes_[step - 1]) continue;
        const float z = front_ + kStep * static_cast<float>(step - 1);
        plan_.route.push_back({LaneX(lanes_[step - 1]), z});
        plan_.route.push_back({LaneX(lanes_[step]), z + kStep / 2});
    }
    plan_.route.push_back(
        {LaneX(lanes_[used_ - 1]), front_ + kStep * static_cast<float>(used_ - 1)});
}

}  // namespace Tavoro::Bakiak
