#include "games/balapkarung/scene/BalapKarungScene.h"

#include "core/SoundPlayerObject.h"
#include "games/balapkarung/GameManager.h"
#include "games/balapkarung/LevelManager.h"
#include "games/balapkarung/scene/BalapKarungInterface.h"
#include "games/balapkarung/scene/BalapKarungLevelTemplate.h"
#include "games/balapkarung/scene/BalapKarungRacers.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/CameraController.h"
#include "presentation/CharacterModel.h"
#include "presentation/Confetti.h"
#include "presentation/FakeChild.h"
#include "presentation/InterfaceBuilder.h"
#include "presentation/RunnerSceneParts.h"
#include "services/AdManager.h"

using namespace Tavoro::BalapKarung;

namespace {

// The camera rides behind and above the player, framing both lanes, and turns to look at it;
// at the finish the racer turns round to face it, and it comes down to the racer's height and
// nearer, framing the racer whole, head and feet, and the finish banner behind itself.
constexpr Vector3 kNormalOffset(1.25f, 4.0f, -7.0f);
constexpr Vector3 kWinOffset(0.7f, 1.4f, -4.8f);
constexpr Vector3 kLookAt(0.6f, 1.0f, 4.0f);
const Color kSky(0.62f, 0.82f, 0.96f);
const Color kConfettiRed(0.85f, 0.1f, 0.12f);
// Behind the racer as the camera sees it at the finish, at its feet.
constexpr Vector3 kConfettiBehindRacer(0.0f, -0.9f, 2.5f);

// The confetti stands on its own and follows the racer that won, rising behind it at its feet
// once it has come to rest past the line: a fountain about the racer's height again, the
// flag's red against the sky.
ParticleSystem* BuildFinishConfetti() {
    ParticleSystem* confetti = BuildConfetti(nullptr, Vector3::zero(), 6.0f, kConfettiRed);
    confetti->startSize = 0.09f;
    confetti->startDelay = 1.2f;
    confetti->burstCount = 60;
    confetti->rateOverTime = 40.0f;
    confetti->duration = 1.5f;
    confetti->coneAngle = 25.0f;
    auto* follow = confetti->gameObject()->AddComponent<FakeChild>();
    follow->FollowPosition = true;
    follow->PositionOffset = kConfettiBehindRacer;
    return confetti;
}

void BuildCameraRig() {
    GameObject* rig = GameObject::Create("CameraRig");
    auto* follow = rig->AddComponent<CameraController>();
    follow->NormalOffset = follow->LoseOffset = follow->FeverOffset = kNormalOffset;
    follow->WinOffset = kWinOffset;
    follow->SmoothFollowSpeed = 2.0f;
    // The finish framing is reached while the racer dances, before the win panel comes up.
    follow->OffsetSwitchSpeed = 1.5f;
    // The racer hops a couple of units at every touch; the camera keeps to the height it holds.
    follow->HeightSmoothTime = 1.2f;
    follow->Lookat = true;
    follow->LookatShift = kLookAt;
    rig->transform()->SetPosition(Vector3(kPlayerLaneX, 1.0f, 0.0f) + kNormalOffset);
    GameObject* camera = GameObject::Create("Main Camera", rig->transform());
    camera->SetTag(Camera::kMainCameraTag);
    camera->AddComponent<Camera>()->backgroundColor = kSky;
}

GameManager* BuildSettings(const BalapKarungInterface& ui) {
    auto* settings = GameObject::Create("GameManager")->AddComponent<GameManager>();
    settings->SoundToggle = ui.soundToggle;
    settings->VibrateToggle = ui.vibrateToggle;
    return settings;
}

void SetLevels(LevelManager* manager, const Tavoro::BalapKarung::LevelSet& levels) {
    for (const LevelData& level : levels.staticLevels) {
        manager->StaticLevels.push_back(MakeLevelTemplate(level));
    }
    for (const LevelData& level : levels.repeatableLevels) {
        manager->RepeatableLevels.push_back(MakeLevelTemplate(level));
    }
}

void BuildLevelManager(const Tavoro::BalapKarung::LevelSet& levels, const BalapKarungInterface& ui,
                       ParticleSystem* confetti, GameManager* settings) {
    auto* manager = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    SetLevels(manager, levels);
    manager->Player = MakePlayerTemplate();
    manager->AI = MakeOpponentTemplate();
    manager->CoinCollectPref = MakeCoinPicture();
    manager->StrangerBodyPref = MakeSpectatorTemplate();
    manager->FinishConvettiFX = confetti;
    AssignRunnerInterface(*manager, ui);
    manager->FinishOrderText = PlaceLabels(ui);
    WireBalapKarungInterface(ui, manager, settings);
}

}  // namespace

void BuildBalapKarungScene() {
    BuildBalapKarungScene(ShippedOrBuiltInLevels());
}

void BuildBalapKarungScene(const Tavoro::BalapKarung::LevelSet& levels) {
    BuildSoundPlayerObject();
    GameObject::Create("AdManager")->AddComponent<QelManager::AdManager>();
    BuildRunnerSkinCatalogue("Balap Karung");
    BuildCameraRig();
    ParticleSystem* confetti = BuildFinishConfetti();
    const BalapKarungInterface ui = BuildBalapKarungInterface();
    GameManager* settings = BuildSettings(ui);
    BuildLevelManager(levels, ui, confetti, settings);
}
