#include "games/jarumbotol/AI.h"

#include "games/jarumbotol/LevelManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"

namespace Tavoro::JarumBotol {

namespace {

constexpr float kNarrowWindow = 0.1f;
// A draw above this picks the narrow window: four times in ten.
constexpr float kNarrowAbove = 0.6f;
constexpr float kWideWindowMin = 0.11f;
constexpr float kWideWindowMax = 1.0f;

// 2 or 3 before the first drop, 4 or 5 after each drop; Range excludes its upper end.
int DrawSkipCount(int fewest) {
    return Random::Range(fewest, fewest + 2);
}

}  // namespace

void AI::Awake() {
    if (auto* level = FindObjectOfType<LevelManager>()) {
        Name = level->GetRandomName();
    } else {
        Log::Error("Paku Botol: an opponent finds no level manager to draw its name from");
    }
    OnBaseAwake();
    TargetSkipCount = DrawSkipCount(2);
    SkipCount = 0;
    TargetDropTime = DrawDropWindow();
}

void AI::Update() {
    OnBaseUpdate();
    if (!Moving) return;
    const float s = SwingPosition();
    if (-TargetDropTime < s && s < TargetDropTime) {
        if (!Skipping) CountPass();
    } else {
        Skipping = false;
    }
}

// The first frame of a pass through the window: drop if enough passes have gone by.
void AI::CountPass() {
    if (SkipCount >= TargetSkipCount) {
        Drop();
        TargetSkipCount = DrawSkipCount(4);
        TargetDropTime = DrawDropWindow();
        SkipCount = 0;
    }
    SkipCount += 1;
    Skipping = true;
}

float AI::DrawDropWindow() {
    if (Random::Value() > kNarrowAbove) return kNarrowWindow;
    return Random::Range(kWideWindowMin, kWideWindowMax);
}

}  // namespace Tavoro::JarumBotol
