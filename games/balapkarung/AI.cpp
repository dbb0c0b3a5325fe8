/*
 * Eases the opponent's up direction toward a fixed lean over the road found below it, and hands
 * start-up and contacts to Character, whose Jump reads that direction to aim each hop.
 */
#include "games/balapkarung/AI.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace Tavoro::BalapKarung {

void AI::Awake() {
    OnBaseAwake();
}

void AI::Update() {
    if (!IsPlaying) return;
    Physics::RaycastAll(transform()->position(), Vector3::down(), hits_, kProbeLength);
    const auto road = std::find_if(hits_.begin(), hits_.end(), [](const RaycastHit& hit) {
        return hit.collider && hit.collider->gameObject()->CompareTag("Road");
    });
    // High in a hop, with no road near below, the lean stays as it is.
    if (road == hits_.end()) return;
    // At 60 frames a second the blend is 3 / 60 = 0.05; the upper limit keeps a long frame from
    // swinging past the target, as the lerp itself does not clamp.
    const float blend = std::clamp(Time::smoothDeltaTime() * kLeanRate, 0.0f, 1.0f);
    const Vector3 up = Vector3::LerpUnclamped(transform()->up(), LeanOn(road->normal), blend);
    transform()->SetRotation(Quaternion::FromToRotation(Vector3::up(), up));
}

Vector3 AI::LeanOn(const Vector3& roadNormal) {
    // A level road's (0, 1, 0) becomes about (0, 0.5, 0.87).
    return Quaternion::AngleAxis(kLean, Vector3::right()) * roadNormal;
}

void AI::OnCollisionEnter(const Collision& collision) {
    OnBaseCollisionEnter(collision);
}

void AI::OnCollisionStay(const Collision& collision) {
    OnBaseCollisionStay(collision);
}

void AI::OnTriggerEnter(Collider& other) {
    OnBaseTriggerEnter(other);
}

}  // namespace Tavoro::BalapKarung
