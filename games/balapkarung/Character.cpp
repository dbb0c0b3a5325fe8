#include "games/balapkarung/Character.h"

#include <cmath>

#include "core/GameData.h"
#include "core/SaturatingAdd.h"
#include "core/SoundPlayer.h"
#include "core/Vibration.h"
#include "games/balapkarung/BalapKarungRecord.h"
#include "games/balapkarung/BricksMaker.h"
#include "games/balapkarung/LevelManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "presentation/CameraController.h"
#include "shop/SkinManager.h"

namespace Tavoro::BalapKarung {

namespace {

// A contact normal this far against the racer's up direction means its top touched.
constexpr float kTopContact = -0.5f;
constexpr float kTopContactTurn = -15.0f;
// A brick touched along a normal this near straight up is under the racer.
constexpr float kBrickTopContact = 0.7f;
// At the finish a racer may still move up and along the race, but not sideways or turn.
constexpr int kFinishedConstraints =
    RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation;

}  // namespace

void Character::OnBaseAwake() {
    LManager = FindObjectOfType<LevelManager>();
    MainAnim = GetComponentInChildren<Animator>(true);
    IsPlaying = false;
    FireIdle();
    WearCurrentSkin();
}

void Character::FireIdle() {
    const float v = Random::Value();
    if (v < 0.25f) {
        Trigger("Idle2");
    } else if (v < 0.5f) {
        Trigger("Idle3");
    } else if (v < 0.75f) {
        Trigger("Idle4");
    }
}

// The racer's own two meshes make way for the current skin, bound to the racer's skeleton.
void Character::WearCurrentSkin() {
    const SkinManager::Item* skin = SkinManager::Main ? SkinManager::Main->CurrentSkin() : nullptr;
    if (skin) SkinManager::Redress(gameObject(), *skin);
}

void Character::Jump(const Collision& collision, float Multiplier) {
    if (!IsPlaying || collision.contacts.empty()) return;
    const Vector3 u = transform()->up();
    const Vector3 n = collision.contacts.front().normal;
    if (auto* body = GetComponent<Rigidbody>()) {
        body->SetVelocity((u + n).normalized() * kHopSpeed * Multiplier + Vector3::forward());
    }
    Trigger("Jump");
    if (Vector3::Dot(u, n) < kTopContact) {
        transform()->Rotate(Vector3::right(), kTopContactTurn, Space::Self);
    }
    if (IsPlayer) SoundPlayer::Play(SoundType::KarungJump);
}

void Character::OnBaseCollisionEnter(const Collision& collision) {
    if (IsGround(collision)) {
        Jump(collision, 1.0f);
        GroundedTime = 0.0f;
    }
    if (collision.gameObject->CompareTag("PushbackGate")) PushBack(collision);
}

// A gate ahead throws the racer back along the race; one behind it throws it on.
void Character::PushBack(const Collision& collision) {
    auto* body = GetComponent<Rigidbody>();
    if (!body || collision.contacts.empty()) return;
    const bool gateBehind = transform()->position().z > collision.contacts.front().point.z;
    body->SetVelocity(body->velocity() + Vector3(0.0f, 0.0f, gateBehind ? kGatePush : -kGatePush));
}

// The road, and the top of a brick that has fallen onto it: a racer resting on the debris of a
// burst wall hops off it as off the road, instead of sitting on it for good.
bool Character::IsGround(const Collision& collision) const {
    if (collision.gameObject->CompareTag("Road")) return true;
    if (!collision.gameObject->CompareTag(BricksMaker::kBrickTag) || !collision.rigidbody ||
        !collision.rigidbody->useGravity() || collision.contacts.empty()) {
        return false;
    }
    return Vector3::Dot(collision.contacts.front().normal, Vector3::up()) >= kBrickTopContact;
}

void Character::OnBaseCollisionStay(const Collision& collision) {
    if (IsGround(collision)) {
        // Once per physics step, by the frame's averaged time.
        GroundedTime += Time::smoothDeltaTime();
        if (GroundedTime >= kReHopTime) {
            Jump(collision, 1.0f);
            GroundedTime = 0.0f;
        }
    }
    if (collision.gameObject->CompareTag(BricksMaker::kBrickTag)) PushBrick(collision);
}

// Bricks are knocked aside, away from the middle of the road; the first push on a standing
// wall brings the whole wall down.
void Character::PushBrick(const Collision& collision) {
    Rigidbody* brick = collision.rigidbody;
    if (!brick) return;
    const float side = collision.transform->position().x >= 0.0f ? 1.0f : -1.0f;
    brick->SetVelocity(brick->velocity() + Vector3(side, 0.0f, 0.0f));
    if (brick->useGravity()) return;
    if (auto* wall = collision.gameObject->GetComponentInParent<BricksMaker>()) wall->Destroy();
}

void Character::OnBaseTriggerEnter(Collider& other) {
    GameObject* volume = other.gameObject();
    if (volume->CompareTag("FinishLine") && IsPlaying) CrossFinishLine();
    if (volume->CompareTag("Coin")) TakeCoin(volume);
}

void Character::CrossFinishLine() {
    IsPlaying = false;
    const bool first = !LManager || !LManager->HasWinner;
    if (first) {
        Trigger("Dance");
    } else {
        Trigger(Random::Value() > 0.5f ? "Lose1" : "Lose2");
    }
    if (LManager) LManager->HasWinner = true;
    if (Karung) Karung->SetActive(false);
    if (auto* body = GetComponent<Rigidbody>()) body->SetConstraints(kFinishedConstraints);
    transform()->SetRotation(Quaternion::Euler(0.0f, -180.0f, 0.0f));
    if (!IsPlayer) return;
    if (LManager) LManager->PlayerCameFirst = first;
    // The body stops short of the line's far side: the bar shows the course run all the same.
    if (LManager) LManager->SetLevelProgress(1.0f);
    if (auto* rig = FindObjectOfType<CameraController>()) rig->TargetOffset = rig->WinOffset;
    if (LManager) LManager->SetWin();
    if (GameData::Main) {
        int& score = BalapKarungRecord::Shared().MainScore();
        score = SaturatingAdd(score, static_cast<int>(std::trunc(transform()->position().z)));
    }
    Vibration::Vibrate();
}

// The opponent takes coins too, for nothing: it only takes them from the player.
void Character::TakeCoin(GameObject* coin) {
    if (IsPlayer && LManager) LManager->CollectCoin(coin->transform()->position());
    ::Destroy(coin);
    if (IsPlayer) SoundPlayer::Play(SoundType::CoinCollect);
}

void Character::Trigger(const char* name) {
    if (MainAnim) MainAnim->SetTrigger(name);
}

}  // namespace Tavoro::BalapKarung
