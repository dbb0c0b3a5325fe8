#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Animator;
class Collider;
class GameObject;
struct Collision;

namespace Tavoro::BalapKarung {

class LevelManager;

// What both sack racers share: the skin they wear, the hop off every touch of the road along
// the racer's lean, the knock back from a gate ahead, the push that brings a brick wall down,
// the finish line and the coins. Player and AI hand their contact and trigger events to it.
class Character : public Component {
public:
    // How fast a hop leaves the road, and the push every hop gets along the race.
    static constexpr float kHopSpeed = 8.0f;
    // A racer that stays on the road tries to hop again this often.
    static constexpr float kReHopTime = 0.1f;
    // How hard a pushback gate throws a racer back along the race.
    static constexpr float kGatePush = 5.0f;

    Ref<GameObject> Karung;
    bool IsPlaying = false;
    bool IsPlayer = false;
    float GroundedTime = 0.0f;
    Ref<LevelManager> LManager;
    Ref<Animator> MainAnim;

    void OnBaseAwake();
    void OnBaseCollisionEnter(const Collision& collision);
    void OnBaseCollisionStay(const Collision& collision);
    void OnBaseTriggerEnter(Collider& other);
    // Launches one hop off the first contact point; Multiplier scales the hop speed.
    void Jump(const Collision& collision, float Multiplier);

private:
    bool IsGround(const Collision& collision) const;
    void FireIdle();
    void WearCurrentSkin();
    void PushBack(const Collision& collision);
    void PushBrick(const Collision& collision);
    void CrossFinishLine();
    void TakeCoin(GameObject* coin);
    void Trigger(const char* name);
};

}  // namespace Tavoro::BalapKarung
