#pragma once

#include "games/balapkarung/Character.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class Camera;

namespace Tavoro::BalapKarung {

// The player's racer. The first touch outside the interface starts the race for both racers;
// then a drag across the screen leans the racer forward (leftward) or back (rightward), which
// decides where its hops go, and every frame it reports how far along the course it is.
class Player : public Character {
public:
    // A drag of one screen width turns the lean by this many degrees.
    static constexpr float kLeanPerWidth = 480.0f;
    // Each frame the lean goes this share of the way toward the one the drag asks for.
    static constexpr float kLeanBlend = 0.4f;
    // The farthest the racer leans back from the road: a hop leaned back so far goes straight
    // up, the hop's own push along the race used up, so a lean back of any size gives a high hop
    // that lands where it left instead of a flight back down the course.
    static constexpr float kMostLeanBack = 14.0f;
    static constexpr float kProbeLength = 5.0f;
    // A racer this far below the road it last stood over has left the course: nothing is
    // under it, and it would fall for ever.
    static constexpr float kFallDepth = 15.0f;

    bool HoldingMouse = false;
    float FinishPos = 0.0f;
    Vector3 LastMousePos;
    Vector3 LastRotation;
    Vector3 TargetUpDirection;
    Ref<Camera> Cam;
    Vector3 CurrentRoadNormal;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

    bool IsPointerOverUIElement() const;

    // The up direction a drag of dragX viewport widths asks for, from the lean lastUp, held to
    // at most kMostLeanBack behind the normal of the road (straight up before any road is found).
    static Vector3 DragLean(const Vector3& lastUp, float dragX, const Vector3& roadNormal);
    // Whether a lean may be taken on a road with this normal: at most 90 degrees from it.
    static bool LeanAllowed(const Vector3& roadNormal, const Vector3& up);

private:
    void WaitForFirstTouch();
    void ProbeRoad();
    bool HasFallenOffTheRoad() const;
    void LoseRace();
    void FollowDrag();
    Vector3 PointerViewportPosition() const;

    int roadsMask_ = 0;
    float lastRoadHeight_ = 0.0f;
};

}  // namespace Tavoro::BalapKarung
