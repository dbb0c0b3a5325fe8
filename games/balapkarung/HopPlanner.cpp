#include "games/balapkarung/HopPlanner.h"

#include <algorithm>
#include <cmath>

#include "games/balapkarung/Character.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"

namespace Tavoro::BalapKarung {

namespace {

constexpr float kSurveyStep = 0.25f;
constexpr float kSurveyHeight = 60.0f;
// The racer's body as the planner sees it: a capsule of this radius around a spine from the
// middle this far toward the head and the feet.
constexpr float kBodyRadius = 0.35f;
constexpr float kHalfSpine = 0.6f;
// How near a gate a planned path may pass, beyond touching.
constexpr float kGateMargin = 0.03f;
constexpr float kStep = 0.02f;
constexpr float kLongestFlight = 4.0f;
constexpr float kLeanStep = 5.0f;
// How far a racer may land from where its flight was foreseen to end.
constexpr float kLandingSlack = 0.4f;
// A coin on the way is worth this much progress.
constexpr float kCoinWorth = 1.5f;
// A coin this near the racer's middle is taken.
constexpr float kCoinReach = 1.0f;

Vector3 UpFor(float lean) {
    return Quaternion::AngleAxis(lean, Vector3::right()) * Vector3::up();
}

// How far below its middle a racer with this lean reaches.
float LowestBelowMiddle(float lean) {
    return kHalfSpine * std::cos(lean * Mathf::Deg2Rad) + kBodyRadius;
}

}  // namespace

float HopPlanner::GateReach(const Gate& gate) {
    return gate.halfDepth + kHalfSpine + kBodyRadius + 1.0f;
}

// The inverse of UpFor, in degrees: straight up is 0, straight along the race 90. A road that
// climbs ahead has a normal tilted back, so its lean is negative.
float HopPlanner::LeanOf(const Vector3& up) {
    return std::atan2(up.z, up.y) * Mathf::Rad2Deg;
}

void HopPlanner::Survey(float laneX, float fromZ, float toZ) {
    laneX_ = laneX;
    fromZ_ = fromZ;
    heights_.clear();
    gates_.clear();
    coins_.clear();
    const int roads = LayerMask::GetMask({"Roads"});
    for (float z = fromZ; z <= toZ; z += kSurveyStep) {
        RaycastHit hit;
        const bool found = Physics::Raycast({laneX, kSurveyHeight, z}, Vector3::down(), hit,
                                            2.0f * kSurveyHeight, roads);
        heights_.push_back(found ? hit.point.y : (heights_.empty() ? 0.0f : heights_.back()));
    }
    for (GameObject* gate : FindGameObjectsWithTag("PushbackGate")) {
        const auto* box = gate->GetComponent<BoxCollider>();
        if (!box) continue;
        const Vector3 scale = gate->transform()->lossyScale();
        const Vector3 middle = gate->transform()->position() + Vector3::Scale(box->center(), scale);
        const Vector3 half = Vector3::Scale(box->size(), scale) * 0.5f;
        gates_.push_back({middle.z, half.z, middle.y - half.y, middle.y + half.y});
    }
    for (GameObject* coin : FindGameObjectsWithTag("Coin")) {
        const Vector3 p = coin->transform()->position();
        if (std::abs(p.x - laneX) < 0.8f) coins_.push_back(p);
    }
    // Along the race, so that a point of a flight looks only at the gates and coins beside it.
    std::sort(gates_.begin(), gates_.end(), [](const Gate& a, const Gate& b) { return a.z < b.z; });
    std::sort(coins_.begin(), coins_.end(),
              [](const Vector3& a, const Vector3& b) { return a.z < b.z; });
    gateReach_ = 0.0f;
    for (const Gate& gate : gates_) {
        gateReach_ = std::max(gateReach_, GateReach(gate));
    }
}

float HopPlanner::HeightAt(float z) const {
    if (heights_.empty()) return 0.0f;
    // With fromZ_ at 0, a z of 0.6 gives 2.4: four tenths of the way from sample 2 to sample 3.
    // Outside the survey the nearest end's height holds.
    const float at = (z - fromZ_) / kSurveyStep;
    const int i =
        std::clamp(static_cast<int>(std::floor(at)), 0, static_cast<int>(heights_.size()) - 1);
    const int next = std::min(i + 1, static_cast<int>(heights_.size()) - 1);
    const float t = std::clamp(at - static_cast<float>(i), 0.0f, 1.0f);
    return Mathf::Lerp(heights_[static_cast<std::size_t>(i)],
                       heights_[static_cast<std::size_t>(next)], t);
}

Vector3 HopPlanner::NormalAt(float z) const {
    const float rise = HeightAt(z + kSurveyStep) - HeightAt(z - kSurveyStep);
    // A rise of 0.5 across the two steps of 0.25 is a 45 degree climb, with a normal of about (0,
    // 0.71, -0.71).
    return Vector3(0.0f, 2.0f * kSurveyStep, -rise).normalized();
}

bool HopPlanner::Strikes(const Vector3& middle, const Vector3& spine) const {
    const auto first = std::lower_bound(gates_.begin(), gates_.end(), middle.z - gateReach_,
                                        [](const Gate& gate, float z) { return gate.z < z; });
    constexpr float kReach = kBodyRadius + kGateMargin;
    for (auto gate = first; gate != gates_.end() && gate->z <= middle.z + gateReach_; ++gate) {
        if (std::abs(middle.z - gate->z) > GateReach(*gate)) continue;
        for (float s : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f}) {
            const Vector3 p = middle + spine * s;
            const float dz = std::max(0.0f, std::abs(p.z - gate->z) - gate->halfDepth);
            const float dy = std::max({0.0f, gate->bottom - p.y, p.y - gate->top});
            if (dz * dz + dy * dy < kReach * kReach) return true;
        }
    }
    return false;
}

int HopPlanner::TakeCoins(const Vector3& middle) const {
    const auto first = std::lower_bound(coins_.begin(), coins_.end(), middle.z - kCoinReach,
                                        [](const Vector3& coin, float z) { return coin.z < z; });
    int taken = 0;
    for (auto coin = first; coin != coins_.end() && coin->z <= middle.z + kCoinReach; ++coin) {
        char& gone = taken_[static_cast<std::size_t>(coin - coins_.begin())];
        if (gone || (*coin - middle).sqrMagnitude() > kCoinReach * kCoinReach) continue;
        gone = 1;
        ++taken;
    }
    return taken;
}

// A flight that strikes a gate is never chosen, so it is followed no further than the strike.
HopPlanner::Flight HopPlanner::Fly(Vector3 middle, Vector3 velocity, float lean,
                                   Watch watch) const {
    Flight flight;
    const float gravity = Physics::gravity().y;
    const float lowest = LowestBelowMiddle(lean);
    const Vector3 spine = UpFor(lean) * kHalfSpine;
    if (watch == Watch::GatesAndCoins) taken_.assign(coins_.size(), 0);
    for (float t = 0.0f; t < kLongestFlight; t += kStep) {
        velocity.y += gravity * kStep;
        middle = middle + velocity * kStep;
        if (watch != Watch::Landing && Strikes(middle, spine)) {
            flight.strikesGate = true;
            break;
        }
        if (watch == Watch::GatesAndCoins) flight.coins += TakeCoins(middle);
        if (velocity.y < 0.0f && middle.y - lowest <= HeightAt(middle.z)) break;
    }
    flight.landing = middle;
    return flight;
}

HopPlanner::Flight HopPlanner::Hop(float z, float lean, Watch watch) const {
    const Vector3 n = NormalAt(z);
    const Vector3 velocity =
        (UpFor(lean) + n).normalized() * Character::kHopSpeed + Vector3::forward();
    const Vector3 middle(laneX_, HeightAt(z) + LowestBelowMiddle(lean), z);
    return Fly(middle, velocity, lean, watch);
}

// The landing is foreseen only so well: a hop clear of a gate from there must stay clear from
// a little short of it or beyond it.
bool HopPlanner::StrikesNearby(float z, float lean) const {
    return Hop(z - kLandingSlack, lean, Watch::Gates).strikesGate ||
           Hop(z + kLandingSlack, lean, Watch::Gates).strikesGate;
}

// Wherever about z the racer lands, some hop from there clears the gates.
bool HopPlanner::ClearOnward(float z) const {
    return AnyClearHop(z) && AnyClearHop(z - kLandingSlack) && AnyClearHop(z + kLandingSlack);
}

bool HopPlanner::AnyClearHop(float z) const {
    for (float lean = 0.0f; lean <= kMostLean; lean += 2.0f * kLeanStep) {
        if (!Hop(z, lean, Watch::Gates).strikesGate) return true;
    }
    return false;
}

float HopPlanner::ChooseLean(const Vector3& position, const Vector3& velocity,
                             const Vector3& roadNormal) const {
    // The lean as it will be at the landing is not known yet; the current one is near enough.
    const float landZ = Fly(position, velocity, kMostLean / 2.0f, Watch::Landing).landing.z;
    const float normalLean = roadNormal == Vector3::zero() ? 0.0f : LeanOf(roadNormal);
    const float mostLean = std::min(kMostLean, normalLean + kMostLean);
    float best = std::min(60.0f, mostLean);
    float bestWorth = -Mathf::Infinity;
    for (float lean = 0.0f; lean <= mostLean; lean += kLeanStep) {
        const Flight hop = Hop(landZ, lean, Watch::GatesAndCoins);
        if (hop.strikesGate || StrikesNearby(landZ, lean) || !ClearOnward(hop.landing.z)) {
            continue;
        }
        const float worth = hop.landing.z + kCoinWorth * static_cast<float>(hop.coins);
        if (worth > bestWorth) {
            bestWorth = worth;
            best = lean;
        }
    }
    return best;
}

}  // namespace Tavoro::BalapKarung
