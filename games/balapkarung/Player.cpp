/*
 * Turns touches into the lean of the player's racer and ends the race when the racer falls. Until
 * a touch starts the race, Update does nothing else; after that each frame probes the road, checks
 * for a fall, reads presses and releases, applies the drag and reports progress. The probe comes
 * first because the fall check and the drag use the road height and normal it stores. Contacts go
 * straight to Character.
 */
#include "games/balapkarung/Player.h"

#include <algorithm>

#include "games/balapkarung/AI.h"
#include "games/balapkarung/HopPlanner.h"
#include "games/balapkarung/LevelManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "presentation/CameraController.h"

namespace Tavoro::BalapKarung {

void Player::Awake() {
    Cam = Camera::main();
    if (auto* rig = FindObjectOfType<CameraController>()) rig->Target = transform();
    if (GameObject* finish = World::Current().FindWithTag("FinishLine")) {
        FinishPos = finish->transform()->position().z;
    } else {
        Log::Info("Balap Karung: the level has no finish line; the race has nowhere to end");
    }
    // The road layer is named by the level, which is built before its racers.
    roadsMask_ = LayerMask::GetMask({"Roads"});
    // Until the first probe hits, the fall check measures from the racer's own starting height.
    lastRoadHeight_ = transform()->position().y;
    IsPlayer = true;
    OnBaseAwake();
}

void Player::Update() {
    if (!IsPlaying) WaitForFirstTouch();
    // The touch that starts the race falls through to the press below, so it can already begin a
    // drag.
    if (!IsPlaying) return;
    ProbeRoad();
    if (HasFallenOffTheRoad()) {
        LoseRace();
        return;
    }
    if (Input::PointerDown()) {
        LastMousePos = PointerViewportPosition();
        LastRotation = transform()->up();
        HoldingMouse = true;
    }
    if (Input::PointerUp()) {
        LastMousePos = PointerViewportPosition();
        HoldingMouse = false;
        LastRotation = transform()->up();
    }
    if (HoldingMouse) FollowDrag();
    // A level without a finish line has no progress to show.
    if (LManager && FinishPos != 0.0f) {
        LManager->SetLevelProgress(transform()->position().z / FinishPos);
    }
}

void Player::WaitForFirstTouch() {
    if (!Input::PointerDown() || IsPointerOverUIElement()) return;
    IsPlaying = true;
    if (LManager) {
        if (LManager->InGameMenu) LManager->InGameMenu->SetActive(true);
        if (LManager->MainMenu) LManager->MainMenu->SetActive(false);
    }
    // Looked up at the touch because LevelManager makes the opponent after this racer, too late
    // for Awake.
    if (auto* opponent = FindObjectOfType<AI>()) opponent->IsPlaying = true;
    if (LManager) {
        LManager->ReportRunStarted();
        LManager->CheckTutorial();
    }
}

// A miss keeps the last normal and height, so over a gap or high in a hop the racer is still
// judged by the road it left. With that road at height 2, the race is lost below -13.
void Player::ProbeRoad() {
    RaycastHit hit;
    if (Physics::Raycast(transform()->position(), Vector3::down(), hit, kProbeLength, roadsMask_)) {
        CurrentRoadNormal = hit.normal;
        lastRoadHeight_ = hit.point.y;
    }
}

bool Player::HasFallenOffTheRoad() const {
    return transform()->position().y < lastRoadHeight_ - kFallDepth;
}

void Player::LoseRace() {
    Log::Info("Balap Karung: the racer fell off the road; the race is lost");
    IsPlaying = false;
    HoldingMouse = false;
    if (LManager) LManager->SetGameOver();
}

// The drag is measured from where the press began, and turns the lean held then, so holding the
// pointer still keeps the same target while the racer eases toward it.
void Player::FollowDrag() {
    const Vector3 drag = PointerViewportPosition() - LastMousePos;
    TargetUpDirection = DragLean(LastRotation, drag.x, CurrentRoadNormal);
    if (!LeanAllowed(CurrentRoadNormal, TargetUpDirection)) return;
    const Vector3 up = Vector3::LerpUnclamped(transform()->up(), TargetUpDirection, kLeanBlend);
    transform()->SetRotation(Quaternion::FromToRotation(Vector3::up(), up));
}

// With the road level and lastUp 10 degrees forward, the turn is held between -24 and 170. A drag
// of 0.1 to the right asks for -48 and gets -24, ending 14 back; 0.1 to the left gives 48, ending
// 58 forward.
Vector3 Player::DragLean(const Vector3& lastUp, float dragX, const Vector3& roadNormal) {
    const Vector3 normal = roadNormal == Vector3::zero() ? Vector3::up() : roadNormal;
    // How far lastUp leans forward of the normal, from -180 to 180 degrees.
    const float ahead =
        Mathf::Repeat(HopPlanner::LeanOf(lastUp) - HopPlanner::LeanOf(normal) + 180.0f, 360.0f) -
        180.0f;
    // Held before the turn is applied, so that a long drag either way never comes round past
    // upside down to a lean the other way.
    const float turn = std::clamp(dragX * -kLeanPerWidth, -kMostLeanBack - ahead, 180.0f - ahead);
    return Quaternion::AngleAxis(turn, Vector3::right()) * lastUp;
}

// A zero normal, before any road is found, gives a product of 0, so every lean passes.
bool Player::LeanAllowed(const Vector3& roadNormal, const Vector3& up) {
    return Vector3::Dot(roadNormal, up) >= 0.0f;
}

bool Player::IsPointerOverUIElement() const {
    return EventSystem::IsPointerOverGameObject(Input::PointerPosition());
}

Vector3 Player::PointerViewportPosition() const {
    const Vector2 pointer = Input::PointerPosition();
    if (Cam) return Cam->ScreenToViewportPoint(Vector3(pointer.x, pointer.y, 0.0f));
    // Without a camera the same screen fractions are computed here, so kLeanPerWidth still holds.
    return Vector3(pointer.x / static_cast<float>(Screen::width()),
                   pointer.y / static_cast<float>(Screen::height()), 0.0f);
}

void Player::OnCollisionEnter(const Collision& collision) {
    OnBaseCollisionEnter(collision);
}

void Player::OnCollisionStay(const Collision& collision) {
    OnBaseCollisionStay(collision);
}

void Player::OnTriggerEnter(Collider& other) {
    OnBaseTriggerEnter(other);
}

}  // namespace Tavoro::BalapKarung
