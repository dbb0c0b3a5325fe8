/*
 * Turns level data into templates: each lambda builds a fresh object tree every time it runs and
 * returns its root. MakeLevelTemplate walks the level's lists and hands each entry to a helper,
 * which hangs one object under the root at the entry's position, with y = 0 as the top of the
 * road. Roads, coins, counter obstacles and the finish line are built complete with their bodies
 * or triggers, while people and trees are left as empty tagged objects. MakeTreeTemplate builds
 * the tree itself, separately from any level.
 */
#include "scenes/bakiak/BakiakLevelTemplate.h"

#include <string>

#include "games/bakiak/MainObstacle.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Text.h"
#include "presentation/WorldBuilder.h"
#include "scenes/bakiak/BakiakPhysics.h"

namespace Tavoro::Bakiak {

namespace {

constexpr float kRoadThickness = 0.2f;
constexpr float kObstacleHeight = 1.2f;
constexpr float kObstacleDepth = 1.0f;
// Under full squash the block keeps this share of its height.
constexpr float kSquashedHeight = 0.35f;

// The piece's origin lies at the middle of its length, so start 10 and length 20 put it at z 20,
// reaching from 10 to 30. Body and surface both sink by half the thickness, which leaves the top
// exactly at y = 0, where everything else stands.
void AddRoadPiece(Transform* level, const LevelRoadPiece& piece, float width, int layer) {
    GameObject* road = MakeChild("Road", level, {0.0f, 0.0f, piece.start + piece.length / 2.0f});
    road->SetTag("Road");
    road->SetLayer(layer);
    AddRoadBody(road, {width, kRoadThickness, piece.length}, {0.0f, -kRoadThickness / 2.0f, 0.0f});
    // Only this child is scaled. The road object keeps scale one, so its collision box, given in
    // world sizes, is not stretched a second time.
    GameObject* surface =
        MakeChild("Surface", road->transform(), {0.0f, -kRoadThickness / 2.0f, 0.0f});
    surface->transform()->SetLocalScale({width, kRoadThickness, piece.length});
    AddMesh(surface, PrimitiveType::Cube, Color(0.62f, 0.6f, 0.56f));
}

// The tag doubles as the object's name. Position and facing are all the placeholder carries for
// whatever takes its place.
void AddPlaceholder(Transform* level, const LevelSpot& spot, const char* tag) {
    GameObject* placeholder = MakeChild(tag, level, {spot.x, 0.0f, spot.z});
    placeholder->SetTag(tag);
    placeholder->transform()->SetLocalRotation(Quaternion::Euler(0.0f, spot.facing, 0.0f));
}

void AddCoin(Transform* level, const LevelSpot& spot) {
    GameObject* coin = MakeChild("Coin", level, {spot.x, 0.0f, spot.z});
    coin->SetTag("Coin");
    AddTriggerSphere(coin, 0.5f, {0.0f, 0.7f, 0.0f});
    GameObject* picture = MakeChild("Picture", coin->transform(), {0.0f, 0.7f, 0.0f});
    // The cylinder is thin along its own upright axis. The quarter turn lays that axis along the
    // road, so the coin shows its round face to the approaching line.
    picture->transform()->SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    picture->transform()->SetLocalScale({0.6f, 0.04f, 0.6f});
    AddMesh(picture, PrimitiveType::Cylinder, Color(1.0f, 0.8f, 0.1f));
}

void AddFinishLine(Transform* level, float z, float width) {
    GameObject* finish = MakeChild("FinishLine", level, {0.0f, 0.0f, z});
    finish->SetTag("FinishLine");
    // The box is 2 high and centred at 1, so it reaches from the road surface up to y = 2.
    AddTriggerBox(finish, {width, 2.0f, 0.5f}, {0.0f, 1.0f, 0.0f});
    // Half of the 0.02 thickness is added as height, so the stripe rests on the road with its top
    // just above the surface instead of level with it.
    GameObject* stripe = MakeChild("Stripe", finish->transform(), {0.0f, 0.01f, 0.0f});
    stripe->transform()->SetLocalScale({width, 0.02f, 0.5f});
    AddMesh(stripe, PrimitiveType::Cube, Color::white());
    GameObject* banner = MakeChild("Banner", finish->transform(), {0.0f, 2.6f, 0.0f});
    banner->transform()->SetLocalScale({width + 0.6f, 0.5f, 0.1f});
    AddMesh(banner, PrimitiveType::Cube, Color(0.85f, 0.1f, 0.1f));
}

Gradient ObstacleColors() {
    // The single alpha key keeps the block opaque over the whole range. The first colour equals
    // the mesh's own colour in AddObstacleMesh, so the two must change together.
    return Gradient({{Color(1.0f, 0.85f, 0.25f), 0.0f}, {Color(0.85f, 0.15f, 0.15f), 1.0f}},
                    {{1.0f, 0.0f}});
}

// The block's mesh: one soft box that flattens under the squash shape.
void AddObstacleMesh(Transform* block, float width) {
    GameObject* mesh = MakeChild("Mesh", block, Vector3::zero());
    auto* skin = mesh->AddComponent<SkinnedMeshRenderer>();
    SkinnedMeshRenderer::Part part;
    part.primitive = PrimitiveType::Cube;
    // Raised by half its height, so the box stands on the block's origin.
    part.localPosition = {0.0f, kObstacleHeight / 2.0f, 0.0f};
    part.localScale = {width, kObstacleHeight, kObstacleDepth};
    part.color = Color(1.0f, 0.85f, 0.25f);
    skin->parts.push_back(part);
    skin->SetBlendShapes({{"Squash", {1.0f, kSquashedHeight, 1.0f}}});
}

void AddObstacle(Transform* level, const LevelObstacle& data) {
    GameObject* block = MakeChild("CounterObstacle", level, {data.x, 0.0f, data.z});
    block->SetTag("MainObstacle");
    AddPushedBlockBody(block, {data.width, kObstacleHeight, kObstacleDepth},
                       {0.0f, kObstacleHeight / 2.0f, 0.0f});
    AddObstacleMesh(block->transform(), data.width);
    // The label starts 0.4 above the block's full height, on the face turned towards lower z, the
    // side the line comes from.
    GameObject* label = MakeChild("CountLabel", block->transform(),
                                  {0.0f, kObstacleHeight + 0.4f, -kObstacleDepth / 2.0f});
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(48);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(Color::white());
    auto* obstacle = block->AddComponent<MainObstacle>();
    obstacle->DamageColor = ObstacleColors();
    obstacle->MaxDamage = data.count;
    // The label's range follows the squash: 1.2 * 0.35 + 0.4 = 0.82 over a flattened block, 1.2 +
    // 0.4 = 1.6 over a full one. The upper end equals the label's starting height above.
    obstacle->TextHeightMinMax = {kObstacleHeight * kSquashedHeight + 0.4f, kObstacleHeight + 0.4f};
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
        AddMesh(crown, PrimitiveType::Sphere, Color(0.2f, 0.6f, 0.25f));
        return tree;
    });
}

Template MakeLevelTemplate(const LevelData& level, float roadWidth) {
    // Level and width are captured by value, so the template stays usable after the caller's
    // LevelData is gone.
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
        // The test asks whether a finish is set, not whether it is non-zero, so a level without
        // one simply gets no finish line.
        if (level.finishZ) AddFinishLine(t, *level.finishZ, roadWidth);
        return root;
    });
}

}  // namespace Tavoro::Bakiak
