#include "games/jarumbotol/JarumBotolBot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "games/jarumbotol/AI.h"
#include "games/jarumbotol/JarumBotolRecord.h"
#include "games/jarumbotol/LevelManager.h"
#include "games/jarumbotol/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"

namespace Tavoro::JarumBotol {

namespace {

constexpr int kFramesBeforeTapping = 5;  // a person looks at a panel before pressing
// Two sightings of the swing this far apart in phase pin its line down well.
constexpr float kSightingSpread = 0.2f;

bool Active(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}

}  // namespace

void JarumBotolBot::BeforeFrame() {
    if (releasePending_) {
        pointer().QueueRelease(releaseAt_);
        releasePending_ = false;
        return;
    }
    const LevelManager* level = FindObjectOfType<LevelManager>();
    if (!level) return;
    if (Active(level->WinMenu) || Active(level->GameOverMenu)) {
        HandleEndPanels(*level);
        return;
    }
    endReported_ = false;
    panelWait_ = 0;
    const Player* player = FindObjectOfType<Player>();
    if (!player) return;
    if (!player->IsPlaying) {
        StartMatch(*level);
        return;
    }
    menuWait_ = 0;
    Aim(*player);
}

void JarumBotolBot::HandleEndPanels(const LevelManager& level) {
    tapIn_ = -1;
    if (!endReported_) {
        ReportMatchEnd(Active(level.WinMenu));
        endReported_ = true;
    }
    if (++panelWait_ == kFramesBeforeTapping) PressButton("ReplayButton");
}

void JarumBotolBot::ReportMatchEnd(bool won) {
    won ? ++won_ : ++lost_;
    ++matches_;
    int ownHits = 0;
    if (const Player* player = FindObjectOfType<Player>()) ownHits = player->Score;
    int bestOpponent = 0;
    for (const AI* opponent : FindObjectsOfType<AI>()) {
        bestOpponent = std::max(bestOpponent, opponent->Score);
    }
    const JarumBotolRecord record = JarumBotolRecord::Shared();
    Report("jarumbotol match " + std::to_string(matches_) + ": " + (won ? "won" : "lost") + ", " +
           std::to_string(ownHits) + " hits, best opponent " + std::to_string(bestOpponent) +
           " hits, next match " + std::to_string(static_cast<int>(record.Duration())) +
           " s, best " + std::to_string(record.BestScore()));
}

void JarumBotolBot::StartMatch(const LevelManager& level) {
    tapIn_ = -1;
    if (!Active(level.MainMenu)) {
        menuWait_ = 0;
        return;
    }
    if (++menuWait_ == kFramesBeforeTapping) Tap();
}

void JarumBotolBot::Aim(const Player& player) {
    if (!player.Moving) {
        // Nothing to aim at while the nail is down; a person waits to see it swing again.
        watchedFrames_ = 0;
        tapIn_ = -1;
        return;
    }
    Observe(player);
    ++watchedFrames_;
    if (tapIn_ > 0 && --tapIn_ == 0) {
        Tap();
        tapIn_ = -1;
        return;
    }
    const int reaction = ReactionFrames();
    if (tapIn_ >= 0 || watchedFrames_ < reaction || !player.Bottle) return;
    // A tap queued now lands after the next swing step, so one planned reaction frames from
    // now meets the nail after reaction + 1 more steps.
    float x = 0.0f;
    if (!PredictNailX(player, reaction + 1, x)) return;
    if (std::fabs(x - player.Bottle->position().x) < kAimReach) tapIn_ = reaction;
}

void JarumBotolBot::Observe(const Player& player) {
    const float m = player.MoveTime;
    if (m != lastMoveTime_) direction_ = m > lastMoveTime_ ? 1.0f : -1.0f;
    lastMoveTime_ = m;
    if (!player.Nail) return;
    const SwingMap now{m, player.Nail->position().x, true};
    if (!recent_.seen || std::fabs(m - recent_.moveTime) >= kSightingSpread) {
        earlier_ = recent_;
        recent_ = now;
    }
}

bool JarumBotolBot::PredictNailX(const Player& player, int steps, float& x) const {
    if (!earlier_.seen || !recent_.seen || direction_ == 0.0f) return false;
    float m = player.MoveTime;
    float direction = direction_;
    const float step = Time::smoothDeltaTime() * player.Speed;
    // The swing as the lane runs it: it turns on the frame it reaches either end, so a phase
    // seen at an end is already on its way back.
    const auto turn = [&] {
        if (direction > 0.0f && m >= 1.0f) direction = -1.0f;
        if (direction < 0.0f && m <= 0.0f) direction = 1.0f;
    };
    turn();
    for (int i = 0; i < steps; ++i) {
        m += direction * step;
        turn();
    }
    const float slope = (recent_.nailX - earlier_.nailX) / (recent_.moveTime - earlier_.moveTime);
    x = recent_.nailX + (m - recent_.moveTime) * slope;
    return true;
}

int JarumBotolBot::ReactionFrames() const {
    const float dt = Time::smoothDeltaTime();
    if (dt <= 0.0f) return 1;
    return std::max(1, static_cast<int>(std::lround(kReactionSeconds / dt)));
}

// The finger comes up a frame after it went down, as on a phone: a control that changes the
// screen when clicked then never leaves its press for what lies beneath.
void JarumBotolBot::PressButton(const char* name) {
    GameObject* button = World::Current().Find(name);
    auto* rect = button ? button->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    releaseAt_ = rect->ScreenRect().center();
    pointer().QueuePress(releaseAt_);
    releasePending_ = true;
}

void JarumBotolBot::Tap() {
    const Vector2 at = OpenGround();
    pointer().QueuePress(at);
    pointer().QueueRelease(at);
}

}  // namespace Tavoro::JarumBotol
