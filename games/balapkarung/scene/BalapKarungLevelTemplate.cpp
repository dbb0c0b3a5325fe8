/*
 * Turns one LevelData into a template whose function builds the whole course under a single root
 * object. Each build works out the road profile once and hands its heights to the Add functions,
 * so that everything is placed from the road's surface at its own z. The Add functions place what
 * the data says without testing it; the rules for a playable course are kept by ValidateLevelSet.
 */
#include "games/balapkarung/scene/BalapKarungLevelTemplate.h"

#include <cmath>
#include <string>

#include "games/balapkarung/BricksMaker.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "presentation/ScenePhysics.h"
#include "presentation/WorldBuilder.h"

namespace Tavoro::BalapKarung {

namespace {

constexpr float kRoadThickness = 0.4f;
constexpr float kRailWidth = 0.3f;
constexpr float kRailHeight = 0.9f;
constexpr float kBankWidth = 30.0f;
constexpr float kGateDepth = 0.3f;
// The finish catches a racer however high it hops.
constexpr float kFinishHeight = 9.0f;
constexpr float kBarrierHeight = 4.0f;
// Gates, rails and the barrier are slick, so nothing comes to rest on them.
constexpr PhysicsMaterial kSlick{.friction = 0.0f, .bounciness = 0.0f};
constexpr PhysicsMaterial kBrickPhysics{.friction = 0.5f, .bounciness = 0.1f};

const Color kDirt(0.78f, 0.64f, 0.44f);
const Color kGrass(0.38f, 0.68f, 0.32f);
const Color kRailWood(0.95f, 0.95f, 0.92f);
const Color kFlagRed(0.85f, 0.1f, 0.12f);
const Color kCoinGold(1.0f, 0.8f, 0.1f);
const Color kBrickRed(0.72f, 0.33f, 0.22f);

// The side is -1 or 1. The rail's middle lies at 3.15, so its inner face is exactly on the road's
// edge at 3. As a child of the road piece it tilts with the slope, and the solid box and the
// visible block share one size.
void AddRail(Transform* road, float side, float length) {
    const float x = side * (kRoadWidth + kRailWidth) / 2.0f;
    GameObject* rail = MakeChild("Rail", road, {x, kRailHeight / 2.0f, 0.0f});
    AddSolidBox(rail, {kRailWidth, kRailHeight, length}, Vector3::zero(), kSlick);
    MakeBlock("Fence", rail->transform(), Vector3::zero(), {kRailWidth, kRailHeight, length},
              kRailWood);
}

// One piece from (fromZ, fromY) to (toZ, toY). Its origin is the middle of its top face, so
// the surface runs exactly through both ends whatever the slope.
void AddRoadPiece(Transform* level, float fromZ, float fromY, float toZ, float toY, int layer) {
    // The box is as long as the slope, not as its run along z: a piece that runs 12 and rises 5
    // gets a length of 13 and a slope of about 22.6 degrees.
    const float length = std::hypot(toZ - fromZ, toY - fromY);
    const float slope = std::atan2(toY - fromY, toZ - fromZ) * Mathf::Rad2Deg;
    GameObject* road = MakeChild("Road", level, {0.0f, (fromY + toY) / 2.0f, (fromZ + toZ) / 2.0f});
    // A positive turn about x tips the far end down, so the slope is negated to make a rising
    // piece climb.
    road->transform()->SetLocalRotation(Quaternion::Euler(-slope, 0.0f, 0.0f));
    road->SetTag("Road");
    road->SetLayer(layer);
    AddSolidBox(road, {kRoadWidth, kRoadThickness, length}, {0.0f, -kRoadThickness / 2.0f, 0.0f});
    Transform* t = road->transform();
    MakeBlock("Surface", t, {0.0f, -kRoadThickness / 2.0f, 0.0f},
              {kRoadWidth, kRoadThickness, length}, kDirt);
    // The bank's top lies 0.02 below the road's, so the grass does not cover the dirt. It is 0.2
    // longer than the piece, which makes neighbouring banks overlap where they meet.
    MakeBlock("Bank", t, {0.0f, -0.12f, 0.0f}, {kBankWidth, 0.2f, length + 0.2f}, kGrass);
    AddRail(t, -1.0f, length);
    AddRail(t, 1.0f, length);
}

// A piece's length is measured along z, and each piece starts where the last one ended. Neighbours
// take their shared height from the same profile, so the surface has no step between them.
void AddRoad(Transform* level, const LevelData& data, const RoadProfile& profile) {
    const int layer = RoadsLayer();
    float z = profile.StartZ();
    for (const RoadPiece& piece : data.road) {
        const float next = z + piece.length;
        AddRoadPiece(level, z, profile.HeightAt(z), next, profile.HeightAt(next), layer);
        z = next;
    }
}

// A striped bar across the road between two posts; only the bar stops a racer.
void AddGate(Transform* level, const LevelGate& data, float y) {
    GameObject* gate = MakeChild("PushbackGate", level, {0.0f, y, data.z});
    gate->SetTag("PushbackGate");
    AddSolidBox(gate, {kRoadWidth, data.height, kGateDepth}, {0.0f, data.height / 2.0f, 0.0f},
                kSlick);
    Transform* t = gate->transform();
    const int stripes = 6;
    const float stripe = kRoadWidth / stripes;
    for (int i = 0; i < stripes; ++i) {
        // Gives the middle of each stripe: six stripes one unit wide, at -2.5, -1.5 and so on up
        // to 2.5, the first one red.
        const float x = -kRoadWidth / 2.0f + stripe * (static_cast<float>(i) + 0.5f);
        MakeBlock("Stripe", t, {x, data.height / 2.0f, 0.0f}, {stripe, data.height, kGateDepth},
                  i % 2 == 0 ? kFlagRed : Color::white());
    }
    // The posts rise 0.5 above the bar and stand just outside its ends. A bar of 0.8 gets posts
    // 1.3 tall with their middle at 0.65.
    for (float side : {-1.0f, 1.0f}) {
        MakeBlock("Post", t,
                  {side * (kRoadWidth / 2.0f + 0.15f), (data.height + 0.5f) / 2.0f, 0.0f},
                  {0.2f, data.height + 0.5f, 0.2f}, Color(0.3f, 0.3f, 0.32f));
    }
}

// Only measures and materials are set here; laying the bricks is left to BricksMaker. The four
// measures are the same ones ReadWall used to count the bricks.
void AddWall(Transform* level, const LevelWall& data, float y) {
    GameObject* wall = MakeChild("BrickWall", level, {0.0f, y, data.z});
    auto* bricks = wall->AddComponent<BricksMaker>();
    bricks->Width = data.width;
    bricks->Height = data.height;
    bricks->BrickWidth = data.brickWidth;
    bricks->BrickHeight = data.brickHeight;
    bricks->BricksMat = kBrickRed;
    bricks->BrickPhysics = kBrickPhysics;
}

void AddCoin(Transform* level, const LevelCoin& data, float y) {
    GameObject* coin = MakeChild("Coin", level, {data.x, y + data.height, data.z});
    coin->SetTag("Coin");
    AddTriggerSphere(coin, 0.5f, Vector3::zero());
    // The picture is a child of its own, so that flattening the cylinder and turning it on edge
    // leaves the trigger sphere's shape alone.
    GameObject* picture = MakeChild("Picture", coin->transform(), Vector3::zero());
    picture->transform()->SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    picture->transform()->SetLocalScale({0.6f, 0.05f, 0.6f});
    AddMesh(picture, PrimitiveType::Cylinder, kCoinGold);
}

// Adds only an empty tagged object that marks the place; no body is made here.
void AddSpectatorSpot(Transform* level, const LevelSpot& spot, float y) {
    MakeChild("Strangers", level, {spot.x, y, spot.z})->SetTag("Strangers");
}

// A trigger the height of any hop, a white line and a red banner over the road.
void AddFinishLine(Transform* level, float z, float y) {
    GameObject* finish = MakeChild("FinishLine", level, {0.0f, y, z});
    finish->SetTag("FinishLine");
    // The trigger is one unit deep and centred on the line, so it begins half a unit before it.
    AddTriggerBox(finish, {kRoadWidth, kFinishHeight, 1.0f}, {0.0f, kFinishHeight / 2.0f, 0.0f});
    Transform* t = finish->transform();
    MakeBlock("Line", t, {0.0f, 0.01f, 0.0f}, {kRoadWidth, 0.02f, 0.6f}, Color::white());
    for (float side : {-1.0f, 1.0f}) {
        MakeBlock("Pole", t, {side * (kRoadWidth / 2.0f + 0.3f), 2.6f, 0.0f}, {0.2f, 5.2f, 0.2f},
                  Color::white());
    }
    // The banner spans 4.4 to 5.2 in height, its top level with the poles', and its ends reach
    // their outer faces at 3.4.
    MakeBlock("Banner", t, {0.0f, 4.8f, 0.0f}, {kRoadWidth + 0.8f, 0.8f, 0.1f}, kFlagRed);
    // Set 0.1 toward the start, the text stands clear of the banner's face, which is only 0.05
    // from its middle.
    GameObject* label = MakeChild("Label", t, {0.0f, 4.8f, -0.1f});
    auto* text = label->AddComponent<Text>();
    text->SetText("FINIS");
    text->SetFontSize(64);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(Color::white());
}

// Stops the racers at the end of the run-out, and behind the start.
void AddBarrier(Transform* level, float z, float y) {
    GameObject* barrier = MakeChild("Barrier", level, {0.0f, y, z});
    // The width takes in the road and both rails, 6.6 in all, so no gap is left beside the rails.
    AddSolidBox(barrier, {kRoadWidth + 2 * kRailWidth, kBarrierHeight, 0.5f},
                {0.0f, kBarrierHeight / 2.0f, 0.0f}, kSlick);
    MakeBlock("Boards", barrier->transform(), {0.0f, kBarrierHeight / 2.0f, 0.0f},
              {kRoadWidth + 2 * kRailWidth, kBarrierHeight, 0.5f}, kRailWood);
}

}  // namespace

Template MakeLevelTemplate(const LevelData& level) {
    // The level is copied into the function, so the template can still build after the caller's
    // data is gone.
    return Template(level.name, [level] {
        GameObject* root = GameObject::Create("Level " + level.name);
        Transform* t = root->transform();
        const RoadProfile profile = level.Profile();
        AddRoad(t, level, profile);
        // Gates, walls and the finish are set upright at the height of a single z. That fits the
        // surface because the level checks keep them on flat road; coins and spectators may also
        // be placed along a slope.
        for (const LevelGate& gate : level.gates) AddGate(t, gate, profile.HeightAt(gate.z));
        for (const LevelWall& wall : level.walls) AddWall(t, wall, profile.HeightAt(wall.z));
        for (const LevelCoin& coin : level.coins) AddCoin(t, coin, profile.HeightAt(coin.z));
        for (const LevelSpot& spot : level.spectators) {
            AddSpectatorSpot(t, spot, profile.HeightAt(spot.z));
        }
        AddFinishLine(t, level.finishZ, profile.HeightAt(level.finishZ));
        AddBarrier(t, profile.StartZ(), profile.HeightAt(profile.StartZ()));
        AddBarrier(t, profile.EndZ(), profile.HeightAt(profile.EndZ()));
        return root;
    });
}

}  // namespace Tavoro::BalapKarung
