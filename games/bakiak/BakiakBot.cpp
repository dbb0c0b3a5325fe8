#include "games/bakiak/BakiakBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GameData.h"
#include "games/bakiak/LevelManager.h"
#include "games/bakiak/MainObstacle.h"
#include "games/bakiak/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/RectTransform.h"

namespace Tavoro::Bakiak {

namespace {

constexpr float kLookAhead = 9.0f;
constexpr float kLineHalfWidth = 0.5f;
// Gaps in the levels are cut to the line's width, so the bot trusts an exact fit.
constexpr float kClearance = -0.01f;
constexpr int kFramesBeforeTapping = 5;  // a person looks at the panel before pressing

// Lanes the line can stand in, across the road.
constexpr float kLanes[] = {-2.0f, -1.5f, -1.0f, -0.5f, 0.0f, 0.5f, 1.0f, 1.5f, 2.0f};

bool Active(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}

float HalfWidthOf(GameObject* object) {
    if (auto* box = object->GetComponent<BoxCollider>()) {
        return 0.5f * box->size().x * object->transform()->lossyScale().x;
    }
    return 0.5f;
}

// How much a lane is worth over the stretch of road ahead: people and coins draw the line,
// obstacles push it away, the more so the more people they would cost.
float LaneScore(float lane, float lineZ, float lineLength, int people) {
    float score = 0.0f;
    for (GameObject* block : FindGameObjectsWithTag("MainObstacle")) {
        const Vector3 p = block->transform()->position();
        if (p.z < lineZ - lineLength - 0.5f || p.z > lineZ + kLookAhead) continue;
        if (std::fabs(p.x - lane) >= HalfWidthOf(block) + kLineHalfWidth + kClearance) continue;
        const auto* obstacle = block->GetComponent<MainObstacle>();
        const float cost = obstacle ? std::ceil(obstacle->DamageCount) : 1.0f;
        score -= cost >= static_cast<float>(people) ? 10000.0f : 100.0f * cost;
    }
    for (auto [tag, worth] : {std::pair{"BodyCollect", 30.0f}, std::pair{"Coin", 8.0f}}) {
        for (GameObject* item : FindGameObjectsWithTag(tag)) {
            const Vector3 p = item->transform()->position();
            if (p.z < lineZ || p.z > lineZ + kLookAhead) continue;
            if (std::fabs(p.x - lane) > kLineHalfWidth + 0.3f) continue;
            score += worth * (1.0f - (p.z - lineZ) / (2.0f * kLookAhead));
        }
    }
    return score;
}

// Moving sideways into a block that is already beside the line starts a push.
bool PathIsClear(float from, float to, float lineZ, float lineLength) {
    const float low = std::min(from, to) - kLineHalfWidth;
    const float high = std::max(from, to) + kLineHalfWidth;
    for (GameObject* block : FindGameObjectsWithTag("MainObstacle")) {
        const Vector3 p = block->transform()->position();
        if (p.z < lineZ - lineLength - 0.6f || p.z > lineZ + 1.2f) continue;
        const float half = HalfWidthOf(block);
        if (p.x + half > low && p.x - half < high) return false;
    }
    return true;
}

}  // namespace

void BakiakBot::BeforeFrame() {
    LevelManager* level = FindObjectOfType<LevelManager>();
    if (!level) return;
    if (Active(level->WinMenu) || Active(level->GameOverMenu)) {
        HandleEndPanels(*level);
        return;
    }
    endReported_ = false;
    panelWait_ = 0;
    if (Active(level->TutorialMenu)) {
        Release();
        TapButton("TutorialCloseButton");
        return;
    }
    Player* player = level->MainPlayer.Get();
    if (!player || player->GetBodies().empty()) return;
    if (!player->isPlaying) {
        if (Active(level->MainMenu)) StartRun();
        return;
    }
    Steer(*player);
}

void BakiakBot::HandleEndPanels(LevelManager& level) {
    Release();
    const bool won = Active(level.WinMenu);
    if (!endReported_) {
        ReportLevelEnd(level, won);
        endReported_ = true;
    }
    if (++panelWait_ == kFramesBeforeTapping) TapButton(won ? "NextLevelButton" : "RetryButton");
}

void BakiakBot::ReportLevelEnd(LevelManager& level, bool won) {
    won ? ++won_ : ++lost_;
    const GameData& data = *GameData::Main;
    const std::size_t people = level.MainPlayer ? level.MainPlayer->GetBodies().size() : 0;
    std::string line = "bakiak level " + std::to_string(data.BakiakLevelIdx) + ": " +
                       (won ? "won" : "lost") + ", " + std::to_string(people) + " people, " +
                       std::to_string(level.CollectedCoin) + " coins, score " +
                       std::to_string(data.BakiakMainScore) + ", best " +
                       std::to_string(data.BakiakBestScore);
    Report(std::move(line));
}

void BakiakBot::StartRun() {
    if (holding_) return;
    PressAt(OpenGround());
}

void BakiakBot::Steer(const Player& player) {
    const float lineX = player.transform()->position().x;
    if (!holding_) {
        PressAt(OpenGround());
        anchorLineX_ = lineX;
        return;
    }
    const float lane = ChooseLane(player);
    const float width = static_cast<float>(Screen::width());
    // A drag across the whole screen moves the line a road's width.
    const float x = anchorPointer_.x + (lane - anchorLineX_) / Player::kRoadWidth * width;
    if (x < 0.0f || x > width) {
        Release();
        return;
    }
    position_ = Vector2(x, anchorPointer_.y);
    pointer().QueueMove(position_);
}

float BakiakBot::ChooseLane(const Player& player) const {
    const Vector3 p = player.transform()->position();
    const int people = static_cast<int>(player.GetBodies().size());
    const float length = Player::kBodySpacing * static_cast<float>(people);
    float best = p.x;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (float lane : kLanes) {
        if (!PathIsClear(p.x, lane, p.z, length)) continue;
        // Staying put is worth a little, so the line does not wander for nothing.
        const float score = LaneScore(lane, p.z, length, people) - 2.0f * std::fabs(lane - p.x);
        if (score > bestScore) {
            bestScore = score;
            best = lane;
        }
    }
    return best;
}

void BakiakBot::PressAt(Vector2 point) {
    position_ = anchorPointer_ = point;
    holding_ = true;
    pointer().QueuePress(point);
}

void BakiakBot::Release() {
    if (!holding_) return;
    holding_ = false;
    pointer().QueueRelease(position_);
}

}  // namespace Tavoro::Bakiak
