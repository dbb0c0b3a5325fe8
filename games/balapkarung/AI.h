#pragma once

#include <vector>

#include "games/balapkarung/Character.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace Tavoro::BalapKarung {

// The computer opponent: once the player starts the race it leans a fixed 60 degrees forward
// of whatever road lies under it and hops on at a steady pace, dodging nothing.
class AI : public Character {
public:
    static constexpr float kLean = 60.0f;
    static constexpr float kProbeLength = 10.0f;
    // The lean settles at this rate per second of smoothed frame time.
    static constexpr float kLeanRate = 3.0f;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

    // The up direction the opponent settles into on a road with this normal.
    static Vector3 LeanOn(const Vector3& roadNormal);

private:
    // The probe's hits, kept from frame to frame so the probe allocates nothing.
    std::vector<RaycastHit> hits_;
};

}  // namespace Tavoro::BalapKarung
