#include "games/bakiak/BakiakBot.h"

#include <algorithm>
#include <cmath>

#include "core/GameData.h"
#include "games/bakiak/LevelManager.h"
#include "games/bakiak/MainObstacle.h"
#include "games/bakiak/Player.h"
#include "games/bakiak/PushedBlock.h"
#include "games/bakiak/RoutePlanner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace Tavoro::Bakiak {

namespace {

constexpr int kFramesBeforeTapping = 5;  // a person looks at the panel before pressing
// How far down the road the bot thinks ahead, and how often it thinks again.
constexpr float kLookAhead = 45.0f;
constexpr int kFramesBetweenPlans = 10;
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

// The road as the player sees it: who waits where, the coins, the blocks and their numbers.
RoadView LookAtRoad(const Player& player) {
    RoadView view;
    for (GameObject* person : FindGameObjectsWithTag("BodyCollect")) {
        view.people.push_back(SpotOf(person));
    }
    for (GameObject* coin : FindGameObjectsWithTag("Coin")) view.coins.push_back(SpotOf(coin));
    for (MainObstacle* block : FindObjectsOfType<MainObstacle>()) {
        const auto* box = block->GetComponent<BoxCollider>();
        if (!box || block == player.GetCollidedMainObstacle()) continue;
        const Vector3 p = block->transform()->position();
        const float half = 0.5f * box->size().x * block->transform()->lossyScale().x;
        view.blocks.push_back({p.x, p.z, half, block->ShownCount()});
    }
    float back = 0.0f;
    if (const auto* box = player.GetComponent<BoxCollider>()) {
        PushedBlock::SpanAlong(*box, back, view.front);
    }
    view.lineX = player.transform()->position().x;
    view.lineLength = static_cast<int>(player.GetBodies().size());
    return view;
}

// A point of the screen no interface element covers, for the first touch.
Vector2 OpenGround() {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    for (float fy : {0.5f, 0.4f, 0.6f, 0.3f, 0.7f}) {
        for (float fx : {0.5f, 0.3f, 0.7f}) {
            const Vector2 p(w * fx, h * fy);
            if (!EventSystem::IsPointerOverGameObject(p)) return p;
        }
    }
    return Vector2(w * 0.5f, h * 0.5f);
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
    // Steering waits while a block is pushed; the plan starts afresh after it.
    if (player.GetPushingMainObstacle()) {
        framesToPlan_ = 0;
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

// Thinks the road ahead through again every few frames, and keeps to the planned way in
// between: the lane of the last change the line's front has reached.
float BakiakBot::ChooseLane(const Player& player) {
    const RoadView view = LookAtRoad(player);
    if (framesToPlan_-- <= 0 || route_.empty()) {
        framesToPlan_ = kFramesBetweenPlans;
        route_ = RoutePlanner::Best(view, kLookAhead).route;
    }
    float lane = route_.empty() ? view.lineX : route_.front().x;
    for (const RoadView::Spot& change : route_) {
        if (change.z <= view.front + kChangeReach) lane = change.x;
    }
    return lane;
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
