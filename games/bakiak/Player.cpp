/*
 * Runs the line from one flag, isPlaying: Update waits for a touch while it is false and moves,
 * steers and pushes while it is true. Trigger and collision callbacks feed that loop by adding
 * people, starting or ending a push and stopping the run. Bodies is the shared state: its last
 * entry carries the clogs and is the one a push takes, and its size sets the collider and clog
 * length. Changes to it go through AddBody and RemoveBody, which refit these parts afterwards.
 * Game over comes from an empty line, the win from the finish trigger.
 */
#include "games/bakiak/Player.h"

#include "core/SoundPlayer.h"
#include "core/Vibration.h"
#include "games/bakiak/LevelManager.h"
#include "games/bakiak/MainObstacle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "presentation/CameraController.h"
#include "presentation/FakeChild.h"
#include "shop/SkinManager.h"

namespace Tavoro::Bakiak {

namespace {

constexpr const char* kFinishLineTag = "FinishLine";
constexpr const char* kMainObstacleTag = "MainObstacle";
// After the line stops, the run-out takes this much speed factor off per second of game time.
constexpr float kSlowDownRate = 0.5f;
// The count of an obstacle falls by this much per second of push, and a person leaves this
// often per second.
constexpr float kPushRate = 3.0f;

Animator* AnimatorOf(Transform* body) {
    return body->gameObject()->GetComponentInChildren<Animator>(true);
}

// The first transform with the tag at or below t, depth first.
Transform* FindTagged(Transform* t, std::string_view tag) {
    if (t->gameObject()->CompareTag(tag)) return t;
    for (int i = 0; i < t->childCount(); ++i) {
        if (Transform* found = FindTagged(t->GetChild(i), tag)) return found;
    }
    return nullptr;
}

void HangStick(Transform* stick, Transform* body, std::string_view footTag) {
    if (!stick) return;
    FakeChild* follower = stick->gameObject()->GetComponentInChildren<FakeChild>(true);
    if (!follower) return;
    follower->Target = FindTagged(body, footTag);
}

void SpawnEffect(const Template& effect, const Vector3& at) {
    if (effect) Instantiate(effect, at + Vector3::up(), Quaternion::identity());
}

}  // namespace

void Player::Awake() {
    isPlaying = false;
    LManager = FindObjectOfType<LevelManager>();
    Cam = Camera::main();
    if (auto* rig = FindObjectOfType<CameraController>()) rig->Target = transform();
    // The check is off because an empty line is normal here; with it on, the very first person
    // would end the game.
    AddBody(false);
    if (GameObject* finish = World::Current().FindWithTag(kFinishLineTag)) {
        EndLevelPos = finish->transform()->position().z;
    } else {
        Log::Error("Bakiak: the level has no finish line; the run has nowhere to end");
    }
    // Zero marks a line that has not run yet, so SlowDown returns at once; the field's initial 1
    // would make the waiting people slow down and dance.
    MoveSpeedMultiplier = 0.0f;
}

void Player::Update() {
    if (!isPlaying) {
        WaitForFirstTouch();
        SlowDown();
    }
    // Tested again instead of using else, so the touch that starts the run is also seen by Run in
    // the same frame and sets the start of the drag.
    if (isPlaying) Run();
    KeepOnRoad();
}

void Player::WaitForFirstTouch() {
    if (!Input::PointerDown() || IsPointerOverUIElement()) return;
    isPlaying = true;
    if (LManager) {
        if (LManager->InGameMenu) LManager->InGameMenu->SetActive(true);
        if (LManager->MainMenu) LManager->MainMenu->SetActive(false);
    }
    SetBodiesAnim("Run");
    MoveSpeedMultiplier = 1.0f;
    if (LManager) {
        LManager->ReportRunStarted();
        LManager->CheckTutorial();
    }
}

// After a run ends this counts the factor down from about 1 at 0.5 per second, so the dance comes
// about two seconds later. The factor is then set to exactly zero, which makes the first test
// return and keeps the dance from repeating.
void Player::SlowDown() {
    if (MoveSpeedMultiplier <= 0.0f) return;
    MoveSpeedMultiplier -= kSlowDownRate * Time::smoothDeltaTime();
    if (MoveSpeedMultiplier < 0.0f) {
        MoveSpeedMultiplier = 0.0f;
        TurnAroundAndDance();
    }
}

void Player::TurnAroundAndDance() {
    for (const Ref<Transform>& body : Bodies) {
        if (!body) continue;
        if (Animator* animator = AnimatorOf(body.Get())) {
            animator->SetTrigger(Random::Value() > 0.5f ? "Dance1" : "Dance2");
        }
        body->Rotate(Vector3::up(), 180.0f, Space::Self);
    }
}

void Player::Run() {
    // The line keeps moving forward during a push; PushedBlock carries the block ahead of it so
    // the contact lasts.
    if (MoveSpeedMultiplier > 0.0f) {
        transform()->SetPosition(transform()->position() + Vector3::forward() *
                                                               Time::smoothDeltaTime() * MoveSpeed *
                                                               MoveSpeedMultiplier);
    }
    if (Input::PointerDown()) {
        HoldingMouse = true;
        MouseStartSPos = PointerViewportPosition();
        MouseStartWPos = transform()->position();
    }
    // A level without a finish leaves EndLevelPos at zero, which must not become a divisor. With
    // the finish at 120, a line at z 30 fills a quarter of the bar.
    if (LManager && LManager->LevelProgressBar && EndLevelPos != 0.0f) {
        LManager->LevelProgressBar->SetFillAmount(transform()->position().z / EndLevelPos);
    }
    Steer();
    if (PushingMainObstacle) PushMainObstacle();
}

void Player::Steer() {
    // The release is handled before the push test, so a finger lifted during a push is not taken
    // as still holding.
    if (Input::PointerUp()) {
        HoldingMouse = false;
        return;
    }
    if (!HoldingMouse || PushingMainObstacle) return;
    // The drag counts from where the touch began, not from the last frame. At sensitivity 1 a move
    // of a fifth of the screen width shifts the line by 1 on a road of 5.
    const Vector3 drag = (PointerViewportPosition() - MouseStartSPos) * ControlSensitivity;
    Vector3 position = transform()->position();
    position.x = MouseStartWPos.x + drag.x * RoadWidth;
    transform()->SetPosition(position);
}

void Player::PushMainObstacle() {
    if (Bodies.empty()) return;
    MainObstacle* obstacle = CollidedMainObstacle.Get();
    if (!obstacle) {
        // The block went with something else (a level rebuild): there is nothing left to push.
        StopPushing();
        return;
    }
    // The tick falls from 1 to 0 in a third of a second while the count falls by about 1, so a
    // block with 3 costs about three people.
    MainObstacleTick -= kPushRate * Time::deltaTime();
    obstacle->DamageCount -= kPushRate * Time::smoothDeltaTime();
    obstacle->UpdateVisual();
    if (MainObstacleTick > 0.0f) return;
    MainObstacleTick = 1.0f;
    obstacle->UpdateCount();
    if (obstacle->DamageCount <= 0.0f) {
        Destroy(obstacle->gameObject());
        PushingMainObstacle = false;
        SetBodiesAnim("Run");
    }
    // The tick that uses up the block still costs a person. This stays last because it may end the
    // game.
    RemoveBody();
}

void Player::KeepOnRoad() {
    const float half = RoadWidth / 2.0f;
    Vector3 position = transform()->position();
    if (position.x < -half) {
        position.x = -half;
    } else if (position.x > half) {
        position.x = half;
    } else {
        return;
    }
    transform()->SetPosition(position);
}

void Player::OnTriggerEnter(Collider& other) {
    Transform* t = other.transform();
    const Vector3 where = t->position();
    if (t->CompareTag("BodyCollect") && isPlaying) {
        Destroy(t->gameObject());
        if (LManager) LManager->CollectScore(5, where + Vector3::up());
        AddBody(true);
        SoundPlayer::Play(SoundType::BakiakBodyCollect);
    }
    if (t->CompareTag(kFinishLineTag)) {
        isPlaying = false;
        if (LManager) LManager->SetWin();
        Transform* front = FrontBody();
        SpawnEffect(FinishReachedFX, front ? front->position() : transform()->position());
        ShowSticks(false);
        Vibration::Vibrate();
    }
    if (t->CompareTag("Coin")) {
        if (LManager) LManager->CollectCoin(where);
        Destroy(t->gameObject());
        SoundPlayer::Play(SoundType::CoinCollect);
    }
}

void Player::OnCollisionEnter(const Collision& collision) {
    if (!isPlaying || !collision.transform->CompareTag(kMainObstacleTag)) return;
    StartPushing(collision.gameObject->GetComponent<MainObstacle>());
}

// A block still touching the line when the one being pushed is used up takes its place, so
// two blocks side by side cannot hand the line a free push.
void Player::OnCollisionStay(const Collision& collision) {
    if (!isPlaying || PushingMainObstacle || !collision.transform->CompareTag(kMainObstacleTag)) {
        return;
    }
    StartPushing(collision.gameObject->GetComponent<MainObstacle>());
}

// Only the end of the contact with the block being pushed ends the push.
void Player::OnCollisionExit(const Collision& collision) {
    if (!isPlaying || !collision.transform->CompareTag(kMainObstacleTag)) return;
    MainObstacle* obstacle = collision.gameObject->GetComponent<MainObstacle>();
    if (CollidedMainObstacle && obstacle != CollidedMainObstacle.Get()) return;
    MainObstacleTick = 1.0f;
    StopPushing();
}

void Player::StartPushing(MainObstacle* obstacle) {
    MainObstacleTick = 1.0f;
    PushingMainObstacle = true;
    CollidedMainObstacle = obstacle;
    SetBodiesAnim("Push");
}

void Player::StopPushing() {
    PushingMainObstacle = false;
    SetBodiesAnim("Run");
}

// StopPushing keeps the ref, so this can still return the last block after a push;
// GetPushingMainObstacle tells whether one is going on.
MainObstacle* Player::GetCollidedMainObstacle() const {
    return CollidedMainObstacle.Get();
}

void Player::AddBody(bool checkGameOver) {
    if (checkGameOver && Bodies.empty()) {
        isPlaying = false;
        if (LManager) LManager->SetGameOver();
        return;
    }
    Vibration::Vibrate();
    DropRemovedBodies();
    Transform* anchor = Bodies.empty() ? transform() : Bodies.back().Get();
    GameObject* body =
        Instantiate(BodyTemplate, anchor->position(), Quaternion::identity(), transform());
    if (!body) return;
    // The first person stands at the line's origin and is not shifted; the next ones go 1.2 behind
    // the person in front, since the anchor was the old back.
    if (!Bodies.empty()) {
        body->transform()->SetPosition(body->transform()->position() -
                                       Vector3::forward() * kBodySpacing);
    }
    // Must come before the animation and collider calls below, which count the newcomer through
    // the size of Bodies.
    Bodies.push_back(body->transform());
    if (Animator* animator = AnimatorOf(body->transform())) {
        animator->SetFloat("Random", Random::Value() / 40.0f);
    }
    StartBodyAnimation(body->transform());
    SpawnEffect(SpawnFX, body->transform()->position());
    UpdateColliderSize();
    DropRemovedBodies();
    if (!Bodies.empty()) RetargetSticks();
    if (SkinManager::Main) {
        if (const SkinManager::Item* skin = SkinManager::Main->CurrentSkin()) {
            SkinManager::Redress(body, *skin);
        }
    }
    ShowSticks(!Bodies.empty());
}

// A newcomer steps in phase with the front person; the first person waits idle until the run.
void Player::StartBodyAnimation(Transform* body) {
    Animator* animator = AnimatorOf(body);
    if (!animator) return;
    // Play enters the state at the leader's phase, which a trigger could not set. The newcomer is
    // already in Bodies, so a size of 2 means someone is ahead.
    if (Bodies.size() >= 2) {
        Transform* front = FrontBody();
        Animator* leader = front ? AnimatorOf(front) : nullptr;
        const float phase = leader ? leader->GetCurrentAnimatorStateInfo(0).normalizedTime : 0.0f;
        animator->Play(PushingMainObstacle ? "Push" : "Run", 0, phase);
        return;
    }
    animator->SetTrigger(PushingMainObstacle ? "Push" : (isPlaying ? "Run" : "Idle1"));
}

void Player::RemoveBody() {
    if (Bodies.empty()) return;
    // The pointer is held while the list, clogs and collider are updated; the object is destroyed
    // last, after the clogs have been moved to the next person or hidden.
    Transform* taken = Bodies.back().Get();
    Bodies.pop_back();
    if (taken) SpawnEffect(DeathFX, taken->position());
    DropRemovedBodies();
    if (!Bodies.empty()) RetargetSticks();
    if (Bodies.empty()) {
        isPlaying = false;
        if (LManager) LManager->SetGameOver();
    }
    ShowSticks(!Bodies.empty());
    UpdateColliderSize();
    SoundPlayer::Play(SoundType::BakiakBodyRemove);
    Vibration::Vibrate();
    if (taken) Destroy(taken->gameObject());
}

void Player::UpdateColliderSize() {
    const float n = static_cast<float>(Bodies.size());
    if (BoxCollider* box = GetComponent<BoxCollider>()) {
        box->SetSize({1.0f, 1.0f, n});
        // Keeps the front face at local z 1 for every length: three people give a center of -0.5
        // and a reach from -2 to 1. New people thus lengthen only the back.
        box->SetCenter({0.0f, 0.0f, 1.0f - 0.5f * n});
    }
    for (const Ref<Transform>& stick : {BakiakStickL, BakiakStickR}) {
        if (!stick) continue;
        const Vector3 scale = stick->localScale();
        stick->SetLocalScale({scale.x, scale.y, n});
    }
}

void Player::SetBodiesAnim(std::string_view Anim) {
    for (const Ref<Transform>& body : Bodies) {
        if (!body) continue;
        if (Animator* animator = AnimatorOf(body.Get())) animator->SetTrigger(Anim);
    }
}

bool Player::IsPointerOverUIElement() const {
    return EventSystem::IsPointerOverGameObject(Input::PointerPosition());
}

void Player::DropRemovedBodies() {
    std::erase_if(Bodies, [](const Ref<Transform>& body) { return !body; });
}

void Player::RetargetSticks() {
    // Needs a line with someone in it; both callers drop dead entries and test for an empty list
    // first.
    Transform* back = Bodies.back().Get();
    HangStick(BakiakStickL.Get(), back, "LeftFoot");
    HangStick(BakiakStickR.Get(), back, "RightFoot");
}

void Player::ShowSticks(bool show) {
    for (const Ref<Transform>& stick : {BakiakStickL, BakiakStickR}) {
        if (stick) stick->gameObject()->SetActive(show);
    }
}

Vector3 Player::PointerViewportPosition() const {
    const Vector2 pointer = Input::PointerPosition();
    if (Cam) return Cam->ScreenToViewportPoint(Vector3(pointer.x, pointer.y, 0.0f));
    // Without a camera, dividing by the screen size gives the same 0 to 1 range, so drags keep
    // their scale.
    return Vector3(pointer.x / static_cast<float>(Screen::width()),
                   pointer.y / static_cast<float>(Screen::height()), 0.0f);
}

Transform* Player::FrontBody() const {
    for (const Ref<Transform>& body : Bodies) {
        if (body) return body.Get();
    }
    return nullptr;
}

}  // namespace Tavoro::Bakiak
