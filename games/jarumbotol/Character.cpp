/*
 * Moves a lane through two alternating phases. While Moving, Swing runs MoveTime back and forth
 * between about 0 and 1 and the nail follows the arrow; Drop then clears Moving, and StepDrop
 * takes the nail down and up before setting it again. The hit is counted in Drop, while the
 * bottle's reaction and the sound wait for the bottom. OnBaseAwake must come before OnBaseUpdate,
 * as it finds the camera and rope.
 */
#include "games/jarumbotol/Character.h"

#include <cmath>

#include "core/SaturatingAdd.h"
#include "core/SoundPlayer.h"
#include "core/Vibration.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Tavoro::JarumBotol {

namespace {

constexpr float kHitSpeedUp = 0.05f;
constexpr float kTopSpeedFactor = 3.0f;
// A drop goes down in half a second and comes back up in another half.
constexpr float kDropRate = 2.0f;

}  // namespace

void Character::OnBaseAwake() {
    Rope = GetComponent<LineRenderer>();
    // Must be read before Restart overwrites Speed, as it sets the bounds for the speed-up in
    // Drop.
    DefaultSpeed = Speed;
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    MainCam = Camera::main();
    ReportMissingParts();
    // A rope of no length is not drawn: nothing shows at the world's origin before the lane
    // first moves.
    if (Rope && Nail) {
        Rope->SetPosition(0, Nail->position());
        Rope->SetPosition(1, Nail->position());
    }
    Restart();
    if (NameText) NameText->SetText(Name);
}

void Character::Restart() {
    Score = 0;
    ShowScore();
    Speed = kStartSpeed;
}

void Character::OnBaseUpdate() {
    if (!IsPlaying || !HasParts()) return;
    const float dt = Time::smoothDeltaTime();
    if (Moving) Swing(dt);
    if (Dropping) StepDrop(dt);
    if (Rope) {
        Rope->SetPosition(0, ArrowWorldPoint());
        Rope->SetPosition(1, Nail->position());
    }
}

// The direction turns on the frame that reaches an end, without clamping, so MoveTime can briefly
// pass 0 or 1. A MoveTime of 0.75 is swing position 0.5, which puts the arrow 36 units right of
// its anchor.
void Character::Swing(float dt) {
    if (PushReverse) {
        MoveTime -= dt * Speed;
        if (MoveTime <= 0.0f) PushReverse = false;
    } else {
        MoveTime += dt * Speed;
        if (MoveTime >= 1.0f) PushReverse = true;
    }
    PushArrow->SetAnchoredPosition({kSwingReach * SwingPosition(), 0.0f});
    Vector3 nail = Nail->position();
    nail.x = ArrowWorldPoint().x;
    Nail->SetPosition(nail);
}

// DropTime climbs to 1 and falls back to 0; at 0.02 seconds a frame each step is 0.04, so each way
// takes about 25 frames. DropReverse flips at the bottom, so CheckBottom runs once per drop.
void Character::StepDrop(float dt) {
    const float step = kDropRate * dt;
    if (DropReverse) {
        DropTime -= step;
        if (DropTime <= 0.0f) {
            Dropping = false;
            DropReverse = false;
            Moving = true;
        }
    } else {
        DropTime += step;
        if (DropTime >= 1.0f) {
            DropReverse = true;
            CheckBottom();
        }
    }
    Nail->SetPosition(
        Vector3::Lerp(NailStartPos, NailStartPos + Vector3(0.0f, -kDropDepth, 0.0f), DropTime));
}

// The bottle answers when the nail reaches the bottom: a hit makes it swell, a miss shakes it.
void Character::CheckBottom() {
    // The nail keeps its sideways place during a drop, so this agrees with the hit counted in Drop
    // as long as the bottle stays put.
    if (NailOverBottle()) {
        if (auto* animator = Bottle->gameObject()->GetComponent<Animator>()) {
            animator->SetTrigger("Scale");
        }
        SoundPlayer::Play(SoundType::BotolCorrect);
    } else {
        if (auto* animator = Bottle->gameObject()->GetComponentInChildren<Animator>()) {
            animator->SetTrigger("Error");
        }
        SoundPlayer::Play(SoundType::BotolWrong);
    }
    Vibration::Vibrate();
}

// Call it while the nail swings: its position at this moment becomes both the top of the fall and
// the place it returns to.
void Character::Drop() {
    if (!HasParts()) return;
    Dropping = true;
    Moving = false;
    NailStartPos = Nail->position();
    DropTime = 0.0f;
    if (NailOverBottle()) {
        Score = SaturatingAdd(Score, 1);
        // From a default speed of 2, the first hit gives 2.05 and the speed levels off at 6.
        Speed = Mathf::Clamp(Speed + kHitSpeedUp, DefaultSpeed, kTopSpeedFactor * DefaultSpeed);
    }
    ShowScore();
}

bool Character::NailOverBottle() const {
    if (!Nail || !Bottle) return false;
    // Strictly less: an offset of 0.4 is a hit, exactly 0.5 a miss.
    return std::fabs(Nail->position().x - Bottle->position().x) < kHitReach;
}

// Needs the arrow and camera to exist; OnBaseUpdate checks that first. A camera at z = -10 passes
// a depth of 10.
Vector3 Character::ArrowWorldPoint() const {
    const Vector3 arrow = PushArrow->transform()->position();
    return MainCam->ScreenToWorldPoint(
        Vector3(arrow.x, arrow.y, -MainCam->transform()->position().z));
}

void Character::ShowScore() {
    if (ScoreText) ScoreText->SetText(std::to_string(Score));
}

// The rope and the two texts are not required here, since the code that uses them tests for them
// itself.
bool Character::HasParts() const {
    return PushArrow && Nail && Bottle && MainCam;
}

void Character::ReportMissingParts() const {
    const std::string lane = "Paku Botol: the lane of " + gameObject()->name();
    if (!PushArrow) Log::Error(lane + " has no arrow; it cannot swing");
    if (!Nail) Log::Error(lane + " has no nail; it cannot drop");
    if (!Bottle) Log::Error(lane + " has no bottle; it cannot score");
    if (!MainCam) Log::Error(lane + " finds no main camera; its nail cannot follow the arrow");
}

}  // namespace Tavoro::JarumBotol
