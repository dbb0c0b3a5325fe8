/*
 * Builds the whole scene from code: sound, ads, skins, camera rig, ground, interface, settings and
 * finally the level manager. Levels and characters go to the manager as templates, while the
 * confetti and the interface are live objects it is handed. That fixes the order: the ground needs
 * the rig to follow, the settings need the interface's toggles, and the manager needs all of these
 * except the ground.
 */
#include "games/bakiak/scene/BakiakScene.h"

#include <memory>
#include <string>

#include "core/SoundPlayerObject.h"
#include "games/bakiak/GameManager.h"
#include "games/bakiak/Ground.h"
#include "games/bakiak/LevelManager.h"
#include "games/bakiak/scene/BakiakCharacters.h"
#include "games/bakiak/scene/BakiakInterface.h"
#include "games/bakiak/scene/BakiakLevelTemplate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "presentation/CameraController.h"
#include "presentation/CharacterModel.h"
#include "presentation/Confetti.h"
#include "presentation/InterfaceBuilder.h"
#include "presentation/RunnerSceneParts.h"
#include "services/AdManager.h"
#include "shop/SkinCatalogue.h"
#include "shop/SkinManager.h"

using namespace Tavoro::Bakiak;

namespace {

// The camera rides behind and high above the line's front, looking down the road far enough
// to see what comes; farther off the festivities fade into a pale haze under a blue sky.
constexpr Vector3 kCameraOffset(0.0f, 8.5f, -8.5f);
// From 8.5 up, a 27 degree pitch aims at the ground about 16.7 ahead of the camera, or some 8.2 in
// front of a target at height zero.
constexpr float kCameraPitch = 27.0f;
const Color kSkyTop = Color::FromHex(0x4F9BE0FFu);
const Color kSkyHorizon = Color::FromHex(0xDDEBF5FFu);
constexpr float kFogStart = 38.0f;
constexpr float kFogEnd = 80.0f;
// Slightly beyond the fog's end at 80, so whatever the far plane cuts off has already faded
// completely into the haze.
constexpr float kFarPlane = 85.0f;
const Color kConfettiRed = Color::FromHex(0xE8283BFFu);
constexpr float kLineSpeed = 6.0f;

// The toggles must already exist, so the interface is built before this runs.
GameManager* BuildSettings(const BakiakInterface& ui) {
    auto* settings = GameObject::Create("GameManager")->AddComponent<GameManager>();
    settings->SoundToggle = ui.soundToggle;
    settings->VibrateToggle = ui.vibrateToggle;
    return settings;
}

// The controller moves the rig, and the camera and confetti hang below it. Only the confetti is
// returned; its parent is how the caller gets back to the rig.
ParticleSystem* BuildCameraRig() {
    GameObject* rig = GameObject::Create("CameraRig");
    auto* follow = rig->AddComponent<CameraController>();
    // With all four offsets equal, a switch from one to another, as on a win, leaves the framing
    // unchanged.
    follow->NormalOffset = follow->WinOffset = follow->LoseOffset = follow->FeverOffset =
        kCameraOffset;
    follow->SmoothFollowSpeed = 3.0f;
    // Starts the rig where it belongs for a target at the origin, so the view need not glide in
    // from elsewhere.
    rig->transform()->SetPosition(kCameraOffset);
    GameObject* camera = GameObject::Create("Main Camera", rig->transform());
    camera->SetTag(Camera::kMainCameraTag);
    camera->transform()->SetLocalRotation(Quaternion::Euler(kCameraPitch, 0.0f, 0.0f));
    auto* view = camera->AddComponent<Camera>();
    view->backgroundColor = kSkyTop;
    view->skyHorizonColor = kSkyHorizon;
    // Fog and horizon share one colour, so distant ground melts into the sky without a visible
    // edge.
    view->fogColor = kSkyHorizon;
    view->fogStartDistance = kFogStart;
    view->fogEndDistance = kFogEnd;
    view->farClipPlane = kFarPlane;
    // As a child of the rig, the confetti travels with the view. Its alpha stays full until 80% of
    // a piece's life and then falls to zero, so at 90% a piece is half transparent.
    ParticleSystem* confetti = BuildConfetti(rig->transform(), {0.0f, -2.0f, 10.0f}, 8.0f);
    // Red and white, the flag's colours, flickering as the pieces tumble.
    confetti->colorOverLifetime = Gradient({{kConfettiRed, 0.0f},
                                            {Color::white(), 0.25f},
                                            {kConfettiRed, 0.5f},
                                            {Color::white(), 0.75f},
                                            {kConfettiRed, 1.0f}},
                                           {{1.0f, 0.0f}, {1.0f, 0.8f}, {0.0f, 1.0f}});
    return confetti;
}

void BuildGround(Transform* follow) {
    GameObject* ground = GameObject::Create("Ground");
    // Slightly below height zero, so that the grass does not flicker against surfaces lying
    // exactly at zero.
    ground->transform()->SetPosition({0.0f, -0.03f, 0.0f});
    GameObject* grass = GameObject::Create("Grass", ground->transform());
    grass->transform()->SetLocalScale({12.0f, 1.0f, 12.0f});
    auto* mesh = grass->AddComponent<MeshRenderer>();
    mesh->primitive = PrimitiveType::Plane;
    mesh->color = Color::FromHex(0x7CB85AFFu);
    ground->AddComponent<Ground>()->Target = follow;
}

// Picture numbers start at 1: "sad" with a count of 3 gives "emoji/sad-1" to "emoji/sad-3". A
// count of zero gives an empty list.
std::vector<std::shared_ptr<const Sprite>> Emojis(const std::string& mood, int count) {
    std::vector<std::shared_ptr<const Sprite>> sprites;
    for (int i = 1; i <= count; ++i) {
        sprites.push_back(std::make_shared<const Sprite>(
            Sprite{"emoji/" + mood + "-" + std::to_string(i), 64, 64}));
    }
    return sprites;
}

Template ScoreText() {
    return Template("ScoreCollect", [] {
        GameObject* score = GameObject::Create("ScoreCollect");
        RectTransform* rect = RectTransform::Require(*score);
        rect->SetSizeDelta({80, 32});
        auto* text = score->AddComponent<Text>();
        text->SetFontSize(24);
        text->SetAlignment(TextAnchor::MiddleCenter);
        // White ringed in dark, as the crowd's count: it reads over road, grass and sky.
        text->SetColor(Color::white());
        // The score is only for show; taps pass through it to whatever lies beneath.
        text->SetRaycastTarget(false);
        auto* outline = score->AddComponent<Outline>();
        outline->effectColor = Color(0.1f, 0.05f, 0.0f, 0.9f);
        outline->effectDistance = {2.0f, 2.0f};
        return score;
    });
}

// Templates are appended in the order of the level set, so an index into either list matches the
// index in the set. Both kinds share one road width.
void SetLevels(LevelManager* manager, const Tavoro::Bakiak::LevelSet& levels) {
    for (const LevelData& level : levels.staticLevels) {
        manager->StaticLevels.push_back(MakeLevelTemplate(level, levels.roadWidth));
    }
    for (const LevelData& level : levels.repeatableLevels) {
        manager->RepeatableLevels.push_back(MakeLevelTemplate(level, levels.roadWidth));
    }
}

void SetInterface(LevelManager* manager, const BakiakInterface& ui) {
    AssignRunnerInterface(*manager, ui);
    manager->EmojiNotif = ui.emojiNotif;
}

// Fills in the manager's templates, emojis, confetti and interface fields first and wires the
// interface last, when the manager it is given is complete.
void BuildLevelManager(const Tavoro::Bakiak::LevelSet& levels, const BakiakInterface& ui,
                       ParticleSystem* confetti, GameManager* settings) {
    auto* manager = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    SetLevels(manager, levels);
    // Only the speed is set here; the other line settings keep their defaults.
    manager->Player = MakeLineTemplate(MakeLinePersonTemplate(), MakeLineEffects(),
                                       LineSettings{.moveSpeed = kLineSpeed});
    manager->CoinCollectPref = MakeCoinPicture();
    manager->ScoreCollectPref = ScoreText();
    manager->StrangerBodyPref = MakeSpectatorTemplate();
    manager->CollectableBodyPref = MakeWaitingPersonTemplate();
    manager->TreeMeshPref = MakeTreeTemplate();
    manager->SadEmojis = Emojis("sad", 3);
    manager->HappyEmojis = Emojis("happy", 3);
    manager->FinishConvettiFX = confetti;
    SetInterface(manager, ui);
    WireBakiakInterface(ui, manager, settings);
}

}  // namespace

void BuildBakiakScene() {
    BuildBakiakScene(ShippedOrBuiltInLevels());
}

void BuildBakiakScene(const Tavoro::Bakiak::LevelSet& levels) {
    BuildSoundPlayerObject();
    GameObject::Create("AdManager")->AddComponent<QelManager::AdManager>();
    BuildRunnerSkinCatalogue("Bakiak");
    ParticleSystem* confetti = BuildCameraRig();
    // The confetti's parent is the camera rig, so the ground follows the view rather than the line
    // itself.
    BuildGround(confetti->transform()->parent());
    const BakiakInterface ui = BuildBakiakInterface();
    GameManager* settings = BuildSettings(ui);
    BuildLevelManager(levels, ui, confetti, settings);
}
