#include "games/balapkarung/LevelManager.h"

#include <algorithm>
#include <string>

#include "core/GameData.h"
#include "core/LevelChoice.h"
#include "core/SoundPlayer.h"
#include "core/TimeEasing.h"
#include "games/balapkarung/AI.h"
#include "games/balapkarung/GameManager.h"
#include "games/balapkarung/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/GameServices.h"
#include "platform/services/Service.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/CameraController.h"
#include "presentation/Placeholders.h"
#include "presentation/ShowOnScreen.h"
#include "services/AdManager.h"
#include "shop/SkinManager.h"

namespace Tavoro::BalapKarung {

void LevelManager::Awake() {
    // Racers dress in the current skin as they are made, so the catalogue comes first.
    if (auto* skins = FindObjectOfType<SkinManager>()) skins->Init();
    GManager = FindObjectOfType<GameManager>();
    MainCamera = Camera::main();
    if (GManager) {
        GManager->Initialize();
    } else {
        Log::Error(
            "Balap Karung: no settings controller in the scene; loading the save record directly");
        GameData::Create(true);
        GameData::Load();
    }
    Generate(false);
}

void LevelManager::Update() {
    StepItemCollects(ItemCollects, MainCamera.Get(), [this] { LandCoin(); });
    EaseTimeScale(Paused, Resuming);
}

void LevelManager::Generate(bool NewLevel) {
    HasWinner = false;
    CollectedCoin = 0;
    ShowLevelAndCoins();
    SetLevelProgress(0.0f);
    RemoveLevel();
    if (FinishConvettiFX) FinishConvettiFX->Stop();
    if (const Template* level = ChooseLevel(NewLevel)) CurrentLevel = Instantiate(*level);
    BuildRacers();
    ReplaceStrangers();
    ReframeCamera();
    SetShown(InGameMenu, false);
    SetShown(MainMenu, true);
    SetShown(WinMenu, false);
    SetShown(GameOverMenu, false);
    GameData::Save();
}

void LevelManager::RemoveLevel() {
    if (CurrentLevel) ::Destroy(CurrentLevel.Get());
    if (MainPlayer) ::Destroy(MainPlayer->gameObject());
    if (MainAI) ::Destroy(MainAI->gameObject());
    // An end sequence of the race being replaced must not end the new one.
    StopCoroutine(WinShowRoutine);
    StopCoroutine(GameOverShowRoutine);
    WinShowRoutine = GameOverShowRoutine = Coroutine{};
}

void LevelManager::Restart(bool NewGame) {
    if (NewGame) GameData::Main->BalapKarungLevelIdx += 1;
    Generate(NewGame);
    GameData::Save();
}

const Template* LevelManager::ChooseLevel(bool NewLevel) {
    if (DebugLevel) return &DebugLevel;
    GameData& data = *GameData::Main;
    const LevelPick pick = ::ChooseLevel(
        "Balap Karung",
        {data.BalapKarungLevelIdx, data.BalapKarungLastLevelIdx, data.BalapKarungPlayedLevelIdx},
        static_cast<int>(StaticLevels.size()), static_cast<int>(RepeatableLevels.size()), NewLevel);
    switch (pick.list) {
        case LevelPick::List::Static:
            return &StaticLevels[static_cast<std::size_t>(pick.index)];
        case LevelPick::List::Repeatable:
            return &RepeatableLevels[static_cast<std::size_t>(pick.index)];
        case LevelPick::List::None:
            break;
    }
    return nullptr;
}

// The player first, so the camera follows it; each racer sets itself up as it is made.
void LevelManager::BuildRacers() {
    GameObject* player = Instantiate(Player);
    MainPlayer = player ? player->GetComponent<BalapKarung::Player>() : nullptr;
    GameObject* opponent = Instantiate(AI);
    MainAI = opponent ? opponent->GetComponent<BalapKarung::AI>() : nullptr;
}

void LevelManager::ReplaceStrangers() {
    ReplacePlaceholders(FindGameObjectsWithTag("Strangers"), StrangerBodyPref);
}

// The camera blends from wherever it looks now back to its race framing.
void LevelManager::ReframeCamera() {
    if (auto* rig = FindObjectOfType<CameraController>()) rig->TargetOffset = rig->NormalOffset;
}

void LevelManager::ShowLevelAndCoins() {
    ShowOnLabels(LevelText, std::to_string(GameData::Main->BalapKarungLevelIdx));
    ShowOnLabels(CoinText, std::to_string(GameData::Main->CoinCount));
}

void LevelManager::LandCoin() {
    GameData::Main->CoinCount += 1;
    ShowOnLabels(CoinText, std::to_string(GameData::Main->CoinCount));
}

void LevelManager::CheckTutorial() {
    if (Paused || GameData::Main->BalapKarungTutorial) return;
    Paused = true;
    SetShown(TutorialMenu, true);
    SetShown(InGameMainMenu, false);
    Resuming = false;
    // Offered once per install, even if the game is left while it shows.
    GameData::Main->BalapKarungTutorial = true;
    GameData::Save();
}

void LevelManager::StopTutorial() {
    if (Resuming) return;
    Resuming = true;
    SetShown(InGameMainMenu, true);
    SetShown(TutorialMenu, false);
}

void LevelManager::Pause() {
    if (Paused) return;
    Paused = true;
    Resuming = false;
}

void LevelManager::Resume() {
    Resuming = true;
}

void LevelManager::SetLevelProgress(float Progress) {
    if (LevelProgressBar) LevelProgressBar->SetFillAmount(Progress);
}

float LevelManager::ParametricBlend(float t) const {
    return ::ParametricBlend(t);
}

void LevelManager::CollectCoin(const Vector3& WorldPosition) {
    CollectedCoin += 1;
    // Without its picture the coin still counts, at once.
    if (!AddCoinFlight(ItemCollects, CoinCollectPref,
                       UIParticlesParent ? UIParticlesParent->transform() : nullptr,
                       MainCamera.Get(), CoinIcon.Get(), WorldPosition)) {
        LandCoin();
    }
}

std::string LevelManager::CoinLabel(int coins) {
    return std::to_string(coins) + " Coin";
}

void LevelManager::SetWin() {
    if (!WinShowRoutine) WinShowRoutine = StartCoroutine(iSetWin());
}

void LevelManager::SetGameOver() {
    if (!GameOverShowRoutine) GameOverShowRoutine = StartCoroutine(iSetGameOver());
}

void LevelManager::SettleScores() {
    GameData& data = *GameData::Main;
    data.BalapKarungBestScore = std::max(data.BalapKarungBestScore, data.BalapKarungMainScore);
    ShowOnLabels(MainScoreText, std::to_string(data.BalapKarungMainScore));
    ShowOnLabels(CollectedCoinText, CoinLabel(CollectedCoin));
}

Routine LevelManager::iSetWin() {
    if (FinishConvettiFX) FinishConvettiFX->Play();
    co_await WaitForSeconds{kEndSequenceDelay};
    SettleScores();
    GameData& data = *GameData::Main;
    ShowOnLabels(BestScoreText, std::to_string(data.BalapKarungBestScore));
    QelManager::AdManager::showInterstitials();
    if (auto* services = Service<GameServices>::Get()) {
        services->ReportScore(data.BalapKarungBestScore, kLeaderboard);
    }
    ShowOnly(WinMenu);
    GameData::Save();
    WinShowRoutine = Coroutine{};
    SoundPlayer::Play(SoundType::Win);
}

Routine LevelManager::iSetGameOver() {
    co_await WaitForSeconds{kEndSequenceDelay};
    SettleScores();
    GameData& data = *GameData::Main;
    data.BalapKarungMainScore = 0;
    ShowOnLabels(BestScoreText, std::to_string(data.BalapKarungBestScore));
    QelManager::AdManager::showInterstitials();
    ShowOnly(GameOverMenu);
    GameData::Save();
    GameOverShowRoutine = Coroutine{};
    SoundPlayer::Play(SoundType::Lose);
}

// Hides the in-play and opening panels and shows one end panel.
void LevelManager::ShowOnly(const Ref<GameObject>& menu) {
    SetShown(InGameMenu, false);
    SetShown(MainMenu, false);
    SetShown(GameOverMenu, menu == GameOverMenu);
    SetShown(WinMenu, menu == WinMenu);
}

}  // namespace Tavoro::BalapKarung
