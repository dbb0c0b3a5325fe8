#include "games/jarumbotol/scene/JarumBotolStage.h"

#include <string>

#include "games/jarumbotol/AI.h"
#include "games/jarumbotol/BottlePose.h"
#include "games/jarumbotol/LaneAnchor.h"
#include "games/jarumbotol/LaneFraming.h"
#include "games/jarumbotol/Player.h"
#include "games/jarumbotol/scene/JarumBotolInterface.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "presentation/Confetti.h"

namespace Tavoro::JarumBotol::Stage {

namespace {

constexpr float kCameraDistance = 11.0f;
// What the camera sees of the lanes' plane on a 2:1 screen with its 60-degree view.
constexpr float kViewHeight = 12.70f;
constexpr float kViewWidth = 2.0f * kViewHeight;
constexpr float kTableTop = -6.15f;
constexpr float kTableDepth = 12.0f;
// The nail's head hangs a little below the arrows' tips; its drop of 5 units takes its point
// just into the neck of the bottle.
constexpr float kNailY = 1.17f;
constexpr float kBackdropDepth = 1.0f;
// The backdrops leave a gap between lanes.
constexpr float kBackdropFill = 0.94f;
// Tall enough to reach past the top of the screen however far the camera stands back.
constexpr float kBackdropHeight = 3.0f;

const Color kSky = Color::FromHex(0xFFF3E0FFu);
const Color kTable = Color::FromHex(0x8D5524FFu);
// Facing the camera, a backdrop shows at about three quarters of its colour in the light.
const Color kPlayerLane = Color::FromHex(0xFFD36BFFu);
const Color kOpponentLane = Color::FromHex(0xFFFAF0FFu);
const Color kGlass = Color::FromHex(0x2E8B57FFu);
const Color kSteel = Color::FromHex(0x9AA0A8FFu);
const Color kRope = Color::FromHex(0xB08850FFu);
const Color kConfetti = Color::FromHex(0xC8102EFFu);

MeshRenderer* Shape(const std::string& name, Transform* parent, PrimitiveType primitive,
                    const Vector3& at, const Vector3& scale, const Color& color) {
    GameObject* part = GameObject::Create(name, parent);
    part->transform()->SetLocalPosition(at);
    part->transform()->SetLocalScale(scale);
    auto* mesh = part->AddComponent<MeshRenderer>();
    mesh->primitive = primitive;
    mesh->color = color;
    return mesh;
}

// The nail's origin is its head, where the rope ties on; the shaft hangs below it.
Transform* BuildNail(Transform* lane) {
    GameObject* nail = GameObject::Create("Nail", lane);
    nail->transform()->SetLocalPosition({0.0f, kNailY, 0.0f});
    Shape("Shaft", nail->transform(), PrimitiveType::Cylinder, {0.0f, -0.36f, 0.0f},
          {0.09f, 0.35f, 0.09f}, kSteel);
    Shape("Head", nail->transform(), PrimitiveType::Cylinder, Vector3::zero(),
          {0.28f, 0.03f, 0.28f}, kSteel);
    return nail->transform();
}

// The bottle's origin is its base, so it swells upward and rocks on the table. Its body is as
// wide as the reach of a hit.
Transform* BuildBottle(Transform* lane) {
    GameObject* bottle = GameObject::Create("Bottle", lane);
    bottle->transform()->SetLocalPosition({0.0f, kTableTop, 0.0f});
    Shape("Body", bottle->transform(), PrimitiveType::Cylinder, {0.0f, 0.6f, 0.0f},
          {1.0f, 0.6f, 1.0f}, kGlass);
    Shape("Neck", bottle->transform(), PrimitiveType::Cylinder, {0.0f, 1.47f, 0.0f},
          {0.46f, 0.28f, 0.46f}, kGlass);
    Shape("Lip", bottle->transform(), PrimitiveType::Cylinder, {0.0f, 1.76f, 0.0f},
          {0.56f, 0.03f, 0.56f}, kGlass);
    bottle->AddComponent<Animator>()->runtimeAnimatorController = BottleAnimator();
    bottle->AddComponent<BottlePose>();
    return bottle->transform();
}

Character* AddContestant(GameObject& lane, bool player, const OpponentMaker& addOpponent) {
    if (player) return lane.AddComponent<Player>();
    if (addOpponent) return addOpponent(lane);
    return lane.AddComponent<AI>();
}

}  // namespace

ParticleSystem* BuildStage(RectTransform* arrowLine) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag(Camera::kMainCameraTag);
    camera->transform()->SetPosition({0.0f, 0.0f, -kCameraDistance});
    camera->AddComponent<Camera>()->backgroundColor = kSky;
    auto* framing = camera->AddComponent<LaneFraming>();
    framing->ArrowLine = arrowLine;
    framing->NailTop = kNailY;
    framing->TableTop = kTableTop;
    framing->SmallestViewHeight = kViewHeight;
    // Deep enough to fill the screen under the bottles however far the camera stands back.
    Shape("Table", nullptr, PrimitiveType::Cube, {0.0f, kTableTop - kTableDepth * 0.5f, 0.0f},
          {60.0f, kTableDepth, 3.0f}, kTable);
    return BuildConfetti(nullptr, {0.0f, kTableTop, -1.0f}, 10.0f, kConfetti);
}

Character* BuildLane(int index, int laneCount, const LaneInterface& ui,
                     const OpponentMaker& addOpponent) {
    const bool player = index == 0;
    const float laneWidth = kViewWidth / static_cast<float>(laneCount);
    const std::string name = player ? "PlayerLane" : "OpponentLane" + std::to_string(index);
    GameObject* lane = GameObject::Create(name);
    const float x = -kViewWidth / 2 + laneWidth * (static_cast<float>(index) + 0.5f);
    lane->transform()->SetPosition({x, 0.0f, 0.0f});
    // Behind the lane, the backdrop is moved out and widened by its extra distance, so that it
    // shows right behind the lane.
    const float behind = kBackdropDepth / kCameraDistance;
    Shape("Backdrop", lane->transform(), PrimitiveType::Quad, {x * behind, 0.0f, kBackdropDepth},
          {laneWidth * kBackdropFill * (1.0f + behind), kViewHeight * kBackdropHeight, 1.0f},
          player ? kPlayerLane : kOpponentLane);
    Character* contestant = AddContestant(*lane, player, addOpponent);
    auto* rope = lane->AddComponent<LineRenderer>();
    rope->width = 0.05f;
    rope->color = kRope;
    lane->AddComponent<LaneAnchor>()->SwingCentre = ui.swingCentre;
    contestant->PushArrow = ui.arrow;
    contestant->Nail = BuildNail(lane->transform());
    contestant->Bottle = BuildBottle(lane->transform());
    contestant->ScoreText = ui.score;
    contestant->NameText = ui.name;
    return contestant;
}

std::shared_ptr<const AnimatorController> BottleAnimator() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto made = std::make_shared<AnimatorController>();
        made->states = {AnimatorState{"Idle", 1.0f, true, 1.0f},
                        AnimatorState{"Scale", 0.4f, false, 1.0f},
                        AnimatorState{"Error", 0.6f, false, 1.0f}};
        made->defaultState = "Idle";
        for (const char* trigger : {"Scale", "Error"}) {
            made->parameters.push_back(AnimatorParameter{trigger, AnimatorParameterType::Trigger});
            made->transitions.push_back(
                AnimatorTransition{AnimatorController::kAnyState,
                                   trigger,
                                   {AnimatorCondition{AnimatorConditionMode::If, trigger}},
                                   false,
                                   true});
            made->transitions.push_back(AnimatorTransition{trigger, "Idle", {}, true, false});
        }
        return made;
    }();
    return controller;
}

}  // namespace Tavoro::JarumBotol::Stage
