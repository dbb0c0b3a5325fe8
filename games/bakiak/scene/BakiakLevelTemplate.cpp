#include "games/bakiak/scene/BakiakLevelTemplate.h"

#include <string>

#include "games/bakiak/MainObstacle.h"
#include "games/bakiak/scene/BakiakDecorations.h"
#include "games/bakiak/scene/BakiakPhysics.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Text.h"
#include "presentation/Spin.h"
#include "presentation/WorldBuilder.h"

namespace Tavoro::Bakiak {

namespace {

constexpr float kRoadThickness = 0.2f;
// The road's body is the ground under its surface, its top this far down: deeper than the
// line's box (and the blocks' boxes) reach below their feet, with room for the physics' margins.
// Nothing stands on the road by physics (the line is moved by its own code), so a touch there
// every step would only be work for nothing.
constexpr float kRoadBodyTop = -0.65f;
// The start arch stands a few steps up the road, where it frames the way ahead rather than
// hiding it; flags begin beside it.
constexpr float kStartArchZ = 9.0f;
constexpr float kFestivitiesFrom = 6.0f;
constexpr float kObstacleHeight = 1.2f;
// Under full squash the block keeps this share of its height.
constexpr float kSquashedHeight = 0.35f;

const Color kAsphalt = Color::FromHex(0x8C8A86FFu);
const Color kGold = Color::FromHex(0xF6C22BFFu);
const Color kGoldRim = Color::FromHex(0xC98A0BFFu);
const Color kCountInk = Color::FromHex(0x2A1B12FFu);
const Color kCountPlate = Color::FromHex(0xFFF8E7FFu);

void AddRoadPiece(Transform* level, const LevelRoadPiece& piece, float width, int layer) {
    GameObject* road = MakeChild("Road", level, {0.0f, 0.0f, piece.start + piece.length / 2.0f});
    road->SetTag("Road");
    road->SetLayer(layer);
    AddRoadBody(road, {width, kRoadThickness, piece.length},
                {0.0f, kRoadBodyTop - kRoadThickness / 2.0f, 0.0f});
    GameObject* surface =
        MakeChild("Surface", road->transform(), {0.0f, -kRoadThickness / 2.0f, 0.0f});
    surface->transform()->SetLocalScale({width, kRoadThickness, piece.length});
    AddMesh(surface, PrimitiveType::Cube, kAsphalt);
    AddKerbs(level, piece.start, piece.start + piece.length, width);
}

void AddPlaceholder(Transform* level, const LevelSpot& spot, const char* tag) {
    GameObject* placeholder = MakeChild(tag, level, {spot.x, 0.0f, spot.z});
    placeholder->SetTag(tag);
    placeholder->transform()->SetLocalRotation(Quaternion::Euler(0.0f, spot.facing, 0.0f));
}

// A gold coin like the coin icon: a round face standing up over a darker rim, turning slowly.
void AddCoin(Transform* level, const LevelSpot& spot) {
    GameObject* coin = MakeChild("Coin", level, {spot.x, 0.0f, spot.z});
    coin->SetTag("Coin");
    AddTriggerSphere(coin, 0.5f, {0.0f, 0.7f, 0.0f});
    GameObject* turning = MakeChild("Turning", coin->transform(), {0.0f, 0.75f, 0.0f});
    turning->AddComponent<Spin>();
    GameObject* rim = MakeChild("Rim", turning->transform(), Vector3::zero());
    rim->transform()->SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    rim->transform()->SetLocalScale({0.7f, 0.04f, 0.7f});
    AddMesh(rim, PrimitiveType::Cylinder, kGoldRim)->castShadows = true;
    GameObject* face = MakeChild("Face", turning->transform(), Vector3::zero());
    face->transform()->SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    face->transform()->SetLocalScale({0.54f, 0.06f, 0.54f});
    AddMesh(face, PrimitiveType::Cylinder, kGold);
}

// A chequered band across the road under an arch: where the run ends.
void AddFinishLine(Transform* level, float z, float width) {
    GameObject* finish = MakeChild("FinishLine", level, {0.0f, 0.0f, z});
    finish->SetTag("FinishLine");
    AddTriggerBox(finish, {width, 2.0f, 0.5f}, {0.0f, 1.0f, 0.0f});
    constexpr int kSquares = 10;
    const float square = width / kSquares;
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < kSquares; ++i) {
            GameObject* tile = MakeChild("Chequer", finish->transform(),
                                         {-width / 2.0f + square * (static_cast<float>(i) + 0.5f),
                                          0.01f, (static_cast<float>(row) - 0.5f) * square});
            tile->transform()->SetLocalScale({square, 0.02f, square});
            AddMesh(tile, PrimitiveType::Cube,
                    (i + row) % 2 == 0 ? Color::white() : Color(0.1f, 0.1f, 0.1f));
        }
    }
    AddArch(level, z, width, "FINISH");
}

Gradient ObstacleColors() {
    return Gradient({{Color(1.0f, 0.85f, 0.25f), 0.0f}, {Color(0.85f, 0.15f, 0.15f), 1.0f}},
                    {{1.0f, 0.0f}});
}

// The block's mesh: one soft box that flattens under the squash shape.
void AddObstacleMesh(Transform* block, float width) {
    GameObject* mesh = MakeChild("Mesh", block, Vector3::zero());
    auto* skin = mesh->AddComponent<SkinnedMeshRenderer>();
    SkinnedMeshRenderer::Part part;
    part.primitive = PrimitiveType::Cube;
    part.localPosition = {0.0f, kObstacleHeight / 2.0f, 0.0f};
    part.localScale = {width, kObstacleHeight, kObstacleDepth};
    part.color = Color(1.0f, 0.85f, 0.25f);
    skin->parts.push_back(part);
    skin->castShadows = true;
    skin->SetBlendShapes({{"Squash", {1.0f, kSquashedHeight, 1.0f}}});
}

void AddObstacle(Transform* level, const LevelObstacle& data) {
    GameObject* block = MakeChild("CounterObstacle", level, {data.x, 0.0f, data.z});
    block->SetTag("MainObstacle");
    AddPushedBlockBody(block, {data.width, kObstacleHeight, kObstacleDepth},
                       {0.0f, kObstacleHeight / 2.0f, 0.0f});
    AddObstacleMesh(block->transform(), data.width);
    // The number stands above the block's front, dark on a light plate, large enough to read
    // from the far end of the view; the plate sinks with the number as the block squashes.
    GameObject* label = MakeChild("CountLabel", block->transform(),
                                  {0.0f, kObstacleHeight + 0.45f, -kObstacleDepth / 2.0f});
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(80);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(kCountInk);
    // Tipped back toward the camera, which also turns it to the light.
    GameObject* plate = MakeChild("Plate", label->transform(), {0.0f, 0.0f, 0.02f});
    plate->transform()->SetLocalRotation(Quaternion::Euler(30.0f, 0.0f, 0.0f));
    plate->transform()->SetLocalScale({1.1f, 0.95f, 1.0f});
    AddMesh(plate, PrimitiveType::Quad, kCountPlate);
    auto* obstacle = block->AddComponent<MainObstacle>();
    obstacle->DamageColor = ObstacleColors();
    obstacle->MaxDamage = data.count;
    obstacle->TextHeightMinMax = {kObstacleHeight * kSquashedHeight + 0.45f,
                                  kObstacleHeight + 0.45f};
    obstacle->TextUI = label->transform();
}

}  // namespace

Template MakeTreeTemplate() {
    return Template("Tree", [] {
        GameObject* tree = GameObject::Create("Tree");
        GameObject* trunk = MakeChild("Trunk", tree->transform(), {0.0f, 1.0f, 0.0f});
        trunk->transform()->SetLocalScale({0.35f, 1.0f, 0.35f});
        AddMesh(trunk, PrimitiveType::Cylinder, Color(0.45f, 0.3f, 0.15f));
        GameObject* crown = MakeChild("Crown", tree->transform(), {0.0f, 2.6f, 0.0f});
        crown->transform()->SetLocalScale({2.0f, 2.2f, 2.0f});
        AddMesh(crown, PrimitiveType::Sphere, Color(0.2f, 0.6f, 0.25f))->castShadows = true;
        return tree;
    });
}

Template MakeLevelTemplate(const LevelData& level, float roadWidth) {
    return Template(level.name, [level, roadWidth] {
        GameObject* root = GameObject::Create("Level " + level.name);
        Transform* t = root->transform();
        const int roadsLayer = RoadsLayer();
        for (const LevelRoadPiece& piece : level.road)
            AddRoadPiece(t, piece, roadWidth, roadsLayer);
        for (const LevelSpot& spot : level.waitingPeople) AddPlaceholder(t, spot, "BodyCollect");
        for (const LevelSpot& spot : level.spectators) AddPlaceholder(t, spot, "Strangers");
        for (const LevelSpot& spot : level.trees) AddPlaceholder(t, spot, "Trees");
        for (const LevelObstacle& obstacle : level.obstacles) AddObstacle(t, obstacle);
        for (const LevelSpot& coin : level.coins) AddCoin(t, coin);
        if (level.finishZ) {
            AddFinishLine(t, *level.finishZ, roadWidth);
            AddFlagsAndBunting(t, kFestivitiesFrom, *level.finishZ + 12.0f, roadWidth);
        }
        // The camera passes under the start arch: it carries no caption.
        AddArch(t, kStartArchZ, roadWidth);
        return root;
    });
}

}  // namespace Tavoro::Bakiak
