#pragma once

#include <vector>

#include "platform/engine/Vector3.h"

namespace Tavoro::BalapKarung {

// How a careful player picks the lean for the next hop: it reads the course ahead (the road's
// height along the racer's lane, the gates, the coins), foresees where the hop in the air will
// land, and from there tries every lean, keeping the one that carries the racer farthest
// without striking a gate and without landing where no hop could clear the next one.
class HopPlanner {
public:
    // Leans are in degrees forward of straight up; this one is the farthest a racer is leaned.
    static constexpr float kMostLean = 70.0f;

    // Surveys the course under a racer at laneX, from the start to the finish and beyond.
    void Survey(float laneX, float fromZ, float toZ);

    // The lean to hold now for the hop that follows the landing of the one in the air, for a
    // racer whose middle is at position, moving at velocity. roadNormal is the surface the racer
    // last saw beneath it: no lean more than 90 degrees from it can be taken.
    float ChooseLean(const Vector3& position, const Vector3& velocity,
                     const Vector3& roadNormal) const;

    // The lean of an up direction, forward positive.
    static float LeanOf(const Vector3& up);

private:
    struct Gate {
        float z;
        float halfDepth;
        float bottom;
        float top;
    };
    struct Flight {
        Vector3 landing;
        bool strikesGate = false;
        int coins = 0;
    };

    // What a foreseen flight looks out for: only where it lands, or also the gates it strikes
    // (it ends at the first), or the coins it takes as well.
    enum class Watch { Landing, Gates, GatesAndCoins };

    // How near along the race a gate must be for a racer's middle to come near it.
    static float GateReach(const Gate& gate);
    float HeightAt(float z) const;
    Vector3 NormalAt(float z) const;
    // The hop launched from a racer resting at z with the given lean.
    Flight Hop(float z, float lean, Watch watch) const;
    // A racer's flight from its middle and velocity until its lowest point meets the road.
    Flight Fly(Vector3 middle, Vector3 velocity, float lean, Watch watch) const;
    // Whether a racer whose spine runs spine either way of its middle touches a gate there.
    bool Strikes(const Vector3& middle, const Vector3& spine) const;
    // The coins not yet taken within reach of middle, taken now.
    int TakeCoins(const Vector3& middle) const;
    bool StrikesNearby(float z, float lean) const;
    bool ClearOnward(float z) const;
    bool AnyClearHop(float z) const;

    float laneX_ = 0.0f;
    float fromZ_ = 0.0f;
    std::vector<float> heights_;
    // Both in the order of the race.
    std::vector<Gate> gates_;
    std::vector<Vector3> coins_;
    // The farthest GateReach of any gate.
    float gateReach_ = 0.0f;
    // Which coins a foreseen flight has taken; kept for its room, so planning allocates nothing.
    mutable std::vector<char> taken_;
};

}  // namespace Tavoro::BalapKarung
