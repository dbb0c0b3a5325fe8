/*
 * Runs the level flow the runners share: building and replacing levels, pausing, paying out coins
 * and settling scores. Restart changes the save record, then hands over to the derived class's
 * Generate, for which BuildChosenLevel does the common part of replacing the level. Coins take two
 * steps: CollectCoin counts one for the level, and LandCoin pays it into the wallet, usually when
 * its flight ends in Update. Pausing works through the Paused and Resuming flags, which the
 * methods here set and Update passes on to the easing of game time. SetUp has to come first, since
 * the labels and the wallet read GameData::Main.
 */
#include "presentation/RunnerLevelManager.h"

#include <algorithm>

#include "core/GameData.h"
#include "core/LevelChoice.h"
#include "core/SaturatingAdd.h"
#include "core/SettingsController.h"
#include "core/TimeEasing.h"
#include "core/Wallet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ShowOnScreen.h"
#include "services/QelAnalytics.h"
#include "shop/SkinManager.h"

void RunnerLevelManager::SetUp(SettingsController* settings) {
    if (auto* skins = FindObjectOfType<SkinManager>()) skins->Init();
    MainCamera = Camera::main();
    if (settings) {
        settings->Initialize();
        return;
    }
    // Without a settings controller the record is still created and loaded here, because later
    // steps dereference GameData::Main without a check.
    Log::Error(std::string(GameName()) +
               ": no settings controller in the scene; loading the save record directly");
    GameData::Create(true);
    GameData::Load();
}

void RunnerLevelManager::Update() {
    StepItemCollects(ItemCollects, MainCamera.Get(), Time::deltaTime(), [this] { LandCoin(); });
    EaseTimeScale(Paused, Resuming);
}

void RunnerLevelManager::Restart(bool NewGame) {
    if (NewGame) {
        // The number goes up before Generate, because ChooseLevel reads it from the record:
        // finishing level 4 stores 5, and the build then picks for 5. Saving last also keeps what
        // the choice wrote to the record.
        int& level = GameRecord().LevelIdx;
        level = SaturatingAdd(level, 1);
    }
    Generate(NewGame);
    GameData::Save();
}

void RunnerLevelManager::BuildChosenLevel(bool NewLevel) {
    CollectedCoin = 0;
    SetLevelProgress(0.0f);
    if (CurrentLevel) Destroy(CurrentLevel.Get());
    // An end sequence of the level being replaced must not end the new one.
    StopCoroutine(WinShowRoutine);
    StopCoroutine(GameOverShowRoutine);
    // Emptied handles let SetWin and SetGameOver start again; a stale one would keep the new level
    // from ever showing its end panel.
    WinShowRoutine = GameOverShowRoutine = Coroutine{};
    if (FinishConvettiFX) FinishConvettiFX->Stop();
    const Template* level = ChooseLevel(NewLevel);
    CurrentLevel = level ? Instantiate(*level) : nullptr;
    // After the choice, which mends a stored level number that names no level: the labels
    // show the level that was built.
    ShowLevelAndCoins();
}

const Template* RunnerLevelManager::ChooseLevel(bool NewLevel) {
    // A debug level bypasses the choice, so the last and played levels in the record stay as they
    // were.
    if (DebugLevel) return &DebugLevel;
    const Record record = GameRecord();
    // The leading :: picks the free function, as the plain name would find this method. The
    // returned pointer leads into the level lists, so it holds only while they are unchanged.
    const LevelPick pick = ::ChooseLevel(
        GameName(), {record.LevelIdx, record.LastLevelIdx, record.PlayedLevelIdx},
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

void RunnerLevelManager::ShowOpeningPanel() {
    SetShown(InGameMenu, false);
    SetShown(MainMenu, true);
    SetShown(WinMenu, false);
    SetShown(GameOverMenu, false);
    GameData::Save();
}

void RunnerLevelManager::ShowLevelAndCoins() {
    ShowOnLabels(LevelText, std::to_string(GameRecord().LevelIdx));
    ShowOnLabels(CoinText, std::to_string(Wallet(*GameData::Main).Balance()));
}

void RunnerLevelManager::LandCoin() {
    const int balance = Wallet(*GameData::Main).Earn(1, CoinReason::RunnerPickup());
    ShowOnLabels(CoinText, std::to_string(balance));
}

void RunnerLevelManager::CheckTutorial() {
    bool& seen = GameRecord().Tutorial;
    // Returning while paused leaves the seen flag alone, so a later call can still offer the
    // tutorial.
    if (Paused || seen) return;
    Paused = true;
    SetShown(TutorialMenu, true);
    SetShown(InGameMainMenu, false);
    Resuming = false;
    // Offered once per install, even if the game is left while it shows.
    seen = true;
    GameData::Save();
    QelManager::QelAnalytics::TutorialStart();
}

void RunnerLevelManager::StopTutorial() {
    // A second tap while time is coming back is ignored, so completion is reported once per
    // closing.
    if (Resuming) return;
    Resuming = true;
    SetShown(InGameMainMenu, true);
    SetShown(TutorialMenu, false);
    QelManager::QelAnalytics::TutorialCompleted();
}

// A pause pressed while time is still coming back takes it down again.
void RunnerLevelManager::Pause() {
    if (Paused && !Resuming) return;
    Paused = true;
    Resuming = false;
}

void RunnerLevelManager::Resume() {
    Resuming = true;
}

void RunnerLevelManager::SetLevelProgress(float Progress) {
    if (LevelProgressBar) LevelProgressBar->SetFillAmount(Progress);
}

float RunnerLevelManager::ParametricBlend(float t) const {
    return ::ParametricBlend(t);
}

void RunnerLevelManager::CollectCoin(const Vector3& WorldPosition) {
    CollectedCoin += 1;
    // Without its picture the coin still counts, at once.
    if (!AddCoinFlight(ItemCollects, CoinCollectPref,
                       UIParticlesParent ? UIParticlesParent->transform() : nullptr,
                       MainCamera.Get(), CoinIcon.Get(), WorldPosition)) {
        LandCoin();
    }
}

// With three coin flights pending, LandCoin runs three times, then their entries are erased so
// that none can land again. Effects of other content types stay in the list.
void RunnerLevelManager::SaveBeforeLeaving() {
    for (ItemCollectUI& effect : ItemCollects) {
        if (effect.ContentType != ItemCollectContentType::Image) continue;
        if (effect.Item) Destroy(effect.Item->gameObject());
        LandCoin();
    }
    std::erase_if(ItemCollects, [](const ItemCollectUI& effect) {
        return effect.ContentType == ItemCollectContentType::Image;
    });
    GameData::Save();
}

void RunnerLevelManager::SetWin() {
    if (!WinShowRoutine) WinShowRoutine = StartCoroutine(iSetWin());
}

void RunnerLevelManager::SetGameOver() {
    if (!GameOverShowRoutine) GameOverShowRoutine = StartCoroutine(iSetGameOver());
}

void RunnerLevelManager::SettleScores(const std::string& coinsText) {
    const Record record = GameRecord();
    // The record view is const but its members are references, so this writes to the save record:
    // a score of 12 over a best of 9 stores 12. ShowBestScore must run afterwards to show it.
    record.BestScore = std::max(record.BestScore, record.MainScore);
    ShowOnLabels(MainScoreText, std::to_string(record.MainScore));
    ShowOnLabels(CollectedCoinText, coinsText);
}

void RunnerLevelManager::ShowBestScore() {
    ShowOnLabels(BestScoreText, std::to_string(GameRecord().BestScore));
}

void RunnerLevelManager::ShowOnly(const Ref<GameObject>& menu) {
    SetShown(InGameMenu, false);
    SetShown(MainMenu, false);
    SetShown(GameOverMenu, menu == GameOverMenu);
    SetShown(WinMenu, menu == WinMenu);
}

std::string RunnerLevelManager::AnalyticsLevel() const {
    return std::string(GameId()) + " " + std::to_string(GameRecord().LevelIdx);
}

void RunnerLevelManager::ReportRunStarted() const {
    QelManager::QelAnalytics::LevelStart(AnalyticsLevel());
}

// The level number is read at the time of the call, so this belongs before Restart(true) raises
// it.
void RunnerLevelManager::ReportLevelEnd(bool won) const {
    QelManager::QelAnalytics::LevelEnd(AnalyticsLevel());
    if (won) {
        QelManager::QelAnalytics::PostScore(AnalyticsLevel(),
                                            std::to_string(GameRecord().MainScore));
    }
}
