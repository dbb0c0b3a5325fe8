#include "games/bakiak/BakiakBot.h"

#include "games/bakiak/BakiakRecord.h"
#include "games/bakiak/LevelManager.h"
#include "games/bakiak/MainObstacle.h"
#include "games/bakiak/Player.h"
#include "games/bakiak/PushedBlock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"

namespace Tavoro::Bakiak {

namespace {

// How far down the road the bot thinks ahead, and how much of it the line covers before it
// thinks again: the plan still reaches two thirds of the look-ahead beyond the front then.
constexpr float kLookAhead = 45.0f;
constexpr float kRoadBetweenPlans = 15.0f;
// A change of lane is made this much before the front reaches the point the plan gives: the
// line moves in the frame after the pointer does, and must stand in its new lane before the
// front runs on past that point.
constexpr float kChangeReach = 0.5f;

bool Active(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}

RoadView::Spot SpotOf(const GameObject* object) {
    const Vector3 p = object->transform()->position();
    return {p.x, p.z};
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
        if (Active(level->MainMenu) && !holding()) PressAt(OpenGround());
        return;
    }
    Steer(*player);
}

std::string BakiakBot::LevelEndLine(bool won) const {
    const LevelManager* level = FindObjectOfType<LevelManager>();
    const BakiakRecord record = BakiakRecord::Shared();
    const std::size_t people = level->MainPlayer ? level->MainPlayer->GetBodies().size() : 0;
    return "bakiak level " + std::to_string(record.LevelIdx()) + ": " + (won ? "won" : "lost") +
           ", " + std::to_string(people) + " people, " + std::to_string(level->CollectedCoin) +
           " coins, score " + std::to_string(record.MainScore()) + ", best " +
           std::to_string(record.BestScore());
}

void BakiakBot::Steer(const Player& player) {
    const float lineX = player.transform()->position().x;
    if (!holding()) {
        PressAt(OpenGround());
        anchorLineX_ = lineX;
        return;
    }
    // Steering waits while a block is pushed; the plan starts afresh after it.
    if (player.GetPushingMainObstacle()) {
        planAgain_ = true;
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

void BakiakBot::LookAtRoad(const Player& player) {
    view_.people.clear();
    FindGameObjectsWithTag("BodyCollect", found_);
    for (GameObject* person : found_) view_.people.push_back(SpotOf(person));
    view_.coins.clear();
    FindGameObjectsWithTag("Coin", found_);
    for (GameObject* coin : found_) view_.coins.push_back(SpotOf(coin));
    view_.blocks.clear();
    World::Current().FindObjectsOfType(blocks_);
    for (MainObstacle* block : blocks_) {
        const auto* box = block->GetComponent<BoxCollider>();
        if (!box || block == player.GetCollidedMainObstacle()) continue;
        const Vector3 p = block->transform()->position();
        const float half = 0.5f * box->size().x * block->transform()->lossyScale().x;
        view_.blocks.push_back({p.x, p.z, half, block->ShownCount()});
    }
    float back = 0.0f;
    if (const auto* box = player.GetComponent<BoxCollider>()) {
        PushedBlock::SpanAlong(*box, back, view_.front);
    }
    view_.lineX = player.transform()->position().x;
    view_.lineLength = static_cast<int>(player.GetBodies().size());
}

// Thinks the road ahead through again every few units of road, and keeps to the planned way in
// between: the lane of the last change the line's front has reached.
float BakiakBot::ChooseLane(const Player& player) {
    LookAtRoad(player);
    // A front behind the planned point is a new level's line.
    const bool covered = view_.front >= plannedAt_ + kRoadBetweenPlans || view_.front < plannedAt_;
    if (planAgain_ || route_.empty() || covered) {
        planAgain_ = false;
        plannedAt_ = view_.front;
        route_ = planner_.Best(view_, kLookAhead).route;
    }
    float lane = route_.empty() ? view_.lineX : route_.front().x;
    for (const RoadView::Spot& change : route_) {
        if (change.z <= view_.front + kChangeReach) lane = change.x;
    }
    return lane;
}

}  // namespace Tavoro::Bakiak
