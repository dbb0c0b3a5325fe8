#include "games/balapkarung/LevelManager.h"

#include "core/GameData.h"
#include "core/SoundPlayer.h"
#include "games/balapkarung/AI.h"
#include "games/balapkarung/BalapKarungRecord.h"
#include "games/balapkarung/GameManager.h"
#include "games/balapkarung/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/GameServices.h"
#include "presentation/CameraController.h"
#include "presentation/FakeChild.h"
#include "presentation/Placeholders.h"
#include "presentation/ShowOnScreen.h"
#include "services/AdManager.h"

namespace Tavoro::BalapKarung {

void LevelManager::Awake() {
    GManager = FindObjectOfType<GameManager>();
    SetUp(GManager.Get());
    Generate(false);
}

void LevelManager::Generate(bool NewLevel) {
    HasWinner = false;
    PlayerCameFirst = false;
    if (MainPlayer) ::Destroy(MainPlayer->gameObject());
    if (MainAI) ::Destroy(MainAI->gameObject());
    BuildChosenLevel(NewLevel);
    // The last finish's confetti goes with its level, instead of hanging over the new start.
    if (FinishConvettiFX) FinishConvettiFX->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    BuildRacers();
    ReplacePlaceholders(FindGameObjectsWithTag("Strangers"), StrangerBodyPref);
    ReframeCamera();
    ShowOpeningPanel();
}

LevelManager::Record LevelManager::GameRecord() const {
    return BalapKarungRecord::Shared().Runner();
}

// The player first, so the camera follows it; each racer sets itself up as it is made.
void LevelManager::BuildRacers() {
    GameObject* player = Instantiate(Player);
    // The class name needs its namespace here, since the template member Player hides it. A failed
    // Instantiate leaves MainPlayer null, which Generate tests for.
    MainPlayer = player ? player->GetComponent<BalapKarung::Player>() : nullptr;
    GameObject* opponent = Instantiate(AI);
    MainAI = opponent ? opponent->GetComponent<BalapKarung::AI>() : nullptr;
}

// The camera opens on the new racer and blends from the framing it had back to the race's: a
// rig left where the last race ended (under the course after a fall) would fly back through it.
void LevelManager::ReframeCamera() {
    auto* rig = FindObjectOfType<CameraController>();
    if (!rig) return;
    rig->TargetOffset = rig->NormalOffset;
    rig->JumpToTarget();
}

std::string LevelManager::CoinLabel(int coins) {
    return std::to_string(coins) + " Coin";
}

std::string LevelManager::PlaceLabel(bool first) {
    return first ? "Kamu juara 1!" : "Kamu juara 2";
}

// The confetti keeps behind the racer, as the camera sees it from in front, so that it frames
// the racer wherever it comes to rest instead of filling the camera's view.
void LevelManager::PlayConfetti() {
    if (!FinishConvettiFX) return;
    if (auto* follow = FinishConvettiFX->GetComponent<FakeChild>(); follow && MainPlayer) {
        follow->Target = MainPlayer->transform();
        FinishConvettiFX->transform()->SetPosition(follow->Target->position() +
                                                   follow->PositionOffset);
    }
    FinishConvettiFX->Play();
}

Routine LevelManager::iSetWin() {
    PlayConfetti();
    co_await WaitForSeconds{kEndSequenceDelay};
    SettleScores(CoinLabel(CollectedCoin));
    ShowOnLabels(FinishOrderText, PlaceLabel(PlayerCameFirst));
    ShowBestScore();
    QelManager::AdManager::showInterstitials();
    if (auto* services = Service<GameServices>::Get()) {
        services->ReportScore(BalapKarungRecord::Shared().BestScore(), kLeaderboard);
    }
    ShowOnly(WinMenu);
    GameData::Save();
    ReportLevelEnd(true);
    WinShowRoutine = Coroutine{};
    SoundPlayer::Play(SoundType::Win);
}

Routine LevelManager::iSetGameOver() {
    co_await WaitForSeconds{kEndSequenceDelay};
    SettleScores(CoinLabel(CollectedCoin));
    BalapKarungRecord::Shared().MainScore() = 0;
    ShowBestScore();
    QelManager::AdManager::showInterstitials();
    ShowOnly(GameOverMenu);
    GameData::Save();
    ReportLevelEnd(false);
    GameOverShowRoutine = Coroutine{};
    SoundPlayer::Play(SoundType::Lose);
}

}  // namespace Tavoro::BalapKarung
