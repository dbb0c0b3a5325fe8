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
// How far behind the line's head a block still counts: beside the line it blocks a sideways
// move, a little less far back it costs a lane its worth.
constexpr float kBehindForPaths = 0.6f;
constexpr float kBehindForScores = 0.5f;
constexpr float kBesideForPaths = 1.2f;
constexpr float kLineHalfWidth = 0.5f;
// Gaps in the levels are cut to the line's width, so the bot trusts an exact fit.
constexpr float kClearance = -0.01f;

// Lanes the line can stand in, across the road.
constexpr float kLanes[] = {-2.0f, -1.5f, -1.0f, -0.5f, 0.0f, 0.5f, 1.0f, 1.5f, 2.0f};

constexpr const char* kObstacleTag = "MainObstacle";
// What the line runs toward, and what each is worth.
constexpr std::pair<const char*, float> kWanted[] = {{"BodyCollect", 30.0f}, {"Coin", 8.0f}};

bool Active(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}

float HalfWidthOf(GameObject* object) {
    if (auto* box = object->GetComponent<BoxCollider>()) {
        return 0.5f * box->size().x * object->transform()->lossyScale().x;
    }
    return 0.5f;
}

}  // namespace

RunnerLevelManager* BakiakBot::Level() const {
    return FindObjectOfType<LevelManager>();
}

void BakiakBot::Play() {
    LevelManager* level = FindObjectOfType<LevelManager>();
    Player* player = level ? level->MainPlayer.Get() : nullptr;
    if (!player || player->GetBodies().empty()) return;
    if (!player->isPlaying) {
        if (Active(level->MainMenu)) StartRun();
        return;
    }
    Steer(*player);
}

std::string BakiakBot::LevelEndLine(bool won) const {
    const LevelManager* level = FindObjectOfType<LevelManager>();
    const GameData& data = *GameData::Main;
    const std::size_t people = level->MainPlayer ? level->MainPlayer->GetBodies().size() : 0;
    return "bakiak level " + std::to_string(data.BakiakLevelIdx) + ": " + (won ? "won" : "lost") +
           ", " + std::to_string(people) + " people, " + std::to_string(level->CollectedCoin) +
           " coins, score " + std::to_string(data.BakiakMainScore) + ", best " +
           std::to_string(data.BakiakBestScore);
}

void BakiakBot::StartRun() {
    PressAt(OpenGround());
}

void BakiakBot::Steer(const Player& player) {
    const float lineX = player.transform()->position().x;
    if (!holding()) {
        PressAt(OpenGround());
        anchorLineX_ = lineX;
        return;
    }
    const float lane = ChooseLane(player);
    const float width = static_cast<float>(Screen::width());
    // A drag across the whole screen moves the line a road's width.
    const float x = anchor().x + (lane - anchorLineX_) / Player::kRoadWidth * width;
    if (x < 0.0f || x > width) {
        Release();
        return;
    }
    DragTo(Vector2(x, anchor().y));
}

void BakiakBot::LookAround(float lineZ, float lineLength) {
    obstacles_.clear();
    FindGameObjectsWithTag(kObstacleTag, found_);
    for (GameObject* block : found_) {
        const Vector3 p = block->transform()->position();
        if (p.z < lineZ - lineLength - kBehindForPaths || p.z > lineZ + kLookAhead) continue;
        const auto* obstacle = block->GetComponent<MainObstacle>();
        obstacles_.push_back(
            {p, HalfWidthOf(block), obstacle ? std::ceil(obstacle->DamageCount) : 1.0f});
    }
    items_.clear();
    for (auto [tag, worth] : kWanted) {
        FindGameObjectsWithTag(tag, found_);
        for (GameObject* item : found_) {
            const Vector3 p = item->transform()->position();
            if (p.z >= lineZ && p.z <= lineZ + kLookAhead) items_.push_back({p, 0.0f, worth});
        }
    }
}

float BakiakBot::LaneScore(float lane, float lineZ, float lineLength, int people) const {
    float score = 0.0f;
    for (const Seen& block : obstacles_) {
        if (block.position.z < lineZ - lineLength - kBehindForScores) continue;
        if (std::fabs(block.position.x - lane) >= block.halfWidth + kLineHalfWidth + kClearance) {
            continue;
        }
        score -= block.worth >= static_cast<float>(people) ? 10000.0f : 100.0f * block.worth;
    }
    for (const Seen& item : items_) {
        if (std::fabs(item.position.x - lane) > kLineHalfWidth + 0.3f) continue;
        score += item.worth * (1.0f - (item.position.z - lineZ) / (2.0f * kLookAhead));
    }
    return score;
}

bool BakiakBot::PathIsClear(float from, float to, float lineZ) const {
    const float low = std::min(from, to) - kLineHalfWidth;
    const float high = std::max(from, to) + kLineHalfWidth;
    for (const Seen& block : obstacles_) {
        if (block.position.z > lineZ + kBesideForPaths) continue;
        if (block.position.x + block.halfWidth > low && block.position.x - block.halfWidth < high) {
            return false;
        }
    }
    return true;
}

float BakiakBot::ChooseLane(const Player& player) {
    const Vector3 p = player.transform()->position();
    const int people = static_cast<int>(player.GetBodies().size());
    const float length = Player::kBodySpacing * static_cast<float>(people);
    // The road ahead is read once; each lane is then weighed against what was seen.
    LookAround(p.z, length);
    float best = p.x;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (float lane : kLanes) {
        if (!PathIsClear(p.x, lane, p.z)) continue;
        // Staying put is worth a little, so the line does not wander for nothing.
        const float score = LaneScore(lane, p.z, length, people) - 2.0f * std::fabs(lane - p.x);
        if (score > bestScore) {
            bestScore = score;
            best = lane;
        }
    }
    return best;
}

}  // namespace Tavoro::Bakiak
