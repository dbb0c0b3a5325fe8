#include "games/bakiak/LevelManager.h"

#include <algorithm>
#include <string>

#include "core/GameData.h"
#include "core/LevelChoice.h"
#include "core/RandomPick.h"
#include "core/SoundPlayer.h"
#include "core/TimeEasing.h"
#include "games/bakiak/GameManager.h"
#include "games/bakiak/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/GameServices.h"
#include "platform/services/Service.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/Placeholders.h"
#include "presentation/ShowOnScreen.h"
#include "services/AdManager.h"
#include "shop/SkinManager.h"

namespace Tavoro::Bakiak {

namespace {

constexpr const char* kLeaderboard = "Bakiak";
constexpr float kEndSequenceDelay = 2.0f;
constexpr float kStrangerDressDelay = 0.1f;
constexpr float kEmojiAppearDelay = 0.05f;
constexpr float kEmojiShowTime = 1.3333334f;

}  // namespace

void LevelManager::Awake() {
    if (auto* skins = FindObjectOfType<SkinManager>()) skins->Init();
    GManager = FindObjectOfType<GameManager>();
    MainCamera = Camera::main();
    if (GManager) {
        GManager->Initialize();
    } else {
        Log::Error("Bakiak: no settings controller in the scene; loading the save record directly");
        GameData::Create(true);
        GameData::Load();
    }
    Generate(false);
}

void LevelManager::Update() {
    StepItemCollects(ItemCollects, MainCamera.Get(), [this] { LandCoin(); });
    FollowEmojiHead();
    EaseTimeScale(Paused, Resuming);
}

void LevelManager::Generate(bool NewLevel) {
    CollectedCoin = 0;
    ShowLevelAndCoins();
    SetLevelProgress(0.0f);
    if (CurrentLevel) Destroy(CurrentLevel.Get());
    if (MainPlayer) Destroy(MainPlayer->gameObject());
    // An end sequence of the level being replaced must not end the new one.
    StopCoroutine(WinShowRoutine);
    StopCoroutine(GameOverShowRoutine);
    WinShowRoutine = GameOverShowRoutine = Coroutine{};
    if (FinishConvettiFX) FinishConvettiFX->Stop();
    if (const Template* level = ChooseLevel(NewLevel)) CurrentLevel = Instantiate(*level);
    ReplacePlaceholders();
    StartCoroutine(UpdateStrangers());
    GameObject* line = Instantiate(Player, Vector3::zero(), Quaternion::identity());
    MainPlayer = line ? line->GetComponent<Bakiak::Player>() : nullptr;
    SetShown(InGameMenu, false);
    SetShown(MainMenu, true);
    SetShown(WinMenu, false);
    SetShown(GameOverMenu, false);
    GameData::Save();
}

void LevelManager::Restart(bool NewGame) {
    if (NewGame) GameData::Main->BakiakLevelIdx += 1;
    Generate(NewGame);
    GameData::Save();
}

const Template* LevelManager::ChooseLevel(bool NewLevel) {
    if (DebugLevel) return &DebugLevel;
    GameData& data = *GameData::Main;
    const LevelPick pick = ::ChooseLevel(
        "Bakiak", {data.BakiakLevelIdx, data.BakiakLastLevelIdx, data.BakiakPlayedLevelIdx},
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

void LevelManager::ReplacePlaceholders() {
    const std::vector<GameObject*> bodies = FindGameObjectsWithTag("BodyCollect");
    const std::vector<GameObject*> strangers = FindGameObjectsWithTag("Strangers");
    const std::vector<GameObject*> trees = FindGameObjectsWithTag("Trees");
    ::ReplacePlaceholders(bodies, CollectableBodyPref);
    ::ReplacePlaceholders(strangers, StrangerBodyPref);
    ::ReplacePlaceholders(trees, TreeMeshPref);
}

Routine LevelManager::UpdateStrangers() {
    co_await WaitForSeconds{kStrangerDressDelay};
    const SkinManager::Item* skin = SkinManager::Main ? SkinManager::Main->CurrentSkin() : nullptr;
    if (!skin) co_return;
    for (GameObject* person : FindGameObjectsWithTag("BodyCollect")) {
        SkinManager::Redress(person, *skin);
    }
}

void LevelManager::ShowLevelAndCoins() {
    ShowOnLabels(LevelText, std::to_string(GameData::Main->BakiakLevelIdx));
    ShowOnLabels(CoinText, std::to_string(GameData::Main->CoinCount));
}

void LevelManager::LandCoin() {
    GameData::Main->CoinCount += 1;
    ShowOnLabels(CoinText, std::to_string(GameData::Main->CoinCount));
}

void LevelManager::FollowEmojiHead() {
    if (!EmojiActive || !EmojiTargetHead || !EmojiNotif || !MainCamera) return;
    EmojiNotif->transform()->SetPosition(
        MainCamera->WorldToScreenPoint(EmojiTargetHead->position()));
}

void LevelManager::CheckTutorial() {
    if (Paused || GameData::Main->BakiakTutorial) return;
    Paused = true;
    SetShown(TutorialMenu, true);
    SetShown(InGameMainMenu, false);
    Resuming = false;
    GameData::Main->BakiakTutorial = true;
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

void LevelManager::CollectScore(int Score, const Vector3& Position) {
    GameObject* clone =
        Instantiate(ScoreCollectPref, UIParticlesParent ? UIParticlesParent->transform() : nullptr);
    if (clone && MainCamera) {
        Transform* item = clone->transform();
        Text* label = clone->GetComponentInChildren<Text>();
        if (label) label->SetText("+" + std::to_string(Score));
        item->SetPosition(MainCamera->WorldToScreenPoint(Position));
        ItemCollectUI effect;
        effect.ContentType = ItemCollectContentType::Text;
        if (label) effect.StartColor = label->color();
        effect.ColorAnim = true;
        effect.ScaleAnim = false;
        effect.Space = ItemCollectFollowSpace::World;
        effect.StartPosition = item->position();
        effect.TargetFollowPosition = Position + Vector3::up();
        effect.Item = clone->GetComponent<RectTransform>();
        ItemCollects.push_back(effect);
    } else if (clone) {
        Destroy(clone);
    }
    GameData::Main->BakiakMainScore += Score;
    GameData::Save();
}

void LevelManager::ShowEmoji(bool isHappy, Transform* TargetHead) {
    StopCoroutine(EmojiShow);
    if (EmojiNotif) EmojiNotif->gameObject()->SetActive(false);
    EmojiActive = true;
    EmojiTargetHead = TargetHead;
    const auto& pictures = isHappy ? HappyEmojis : SadEmojis;
    if (!pictures.empty() && EmojiNotif && EmojiNotif->transform()->childCount() > 0) {
        Transform* holder = EmojiNotif->transform()->GetChild(0);
        if (auto* image = holder->gameObject()->GetComponent<Image>()) {
            image->SetSprite(pictures[RandomPickIndex(static_cast<int>(pictures.size()))]);
        }
    }
    EmojiShow = StartCoroutine(ShowEmoji());
}

Routine LevelManager::ShowEmoji() {
    co_await WaitForSeconds{kEmojiAppearDelay};
    if (EmojiNotif) EmojiNotif->gameObject()->SetActive(true);
    co_await WaitForSeconds{kEmojiShowTime};
    if (EmojiNotif) EmojiNotif->gameObject()->SetActive(false);
    EmojiActive = false;
    EmojiShow = Coroutine{};
}

void LevelManager::SetWin() {
    if (!WinShowRoutine) WinShowRoutine = StartCoroutine(iSetWin());
}

void LevelManager::SetGameOver() {
    if (!GameOverShowRoutine) GameOverShowRoutine = StartCoroutine(iSetGameOver());
}

Routine LevelManager::iSetWin() {
    if (FinishConvettiFX) FinishConvettiFX->Play();
    co_await WaitForSeconds{kEndSequenceDelay};
    GameData& data = *GameData::Main;
    data.BakiakBestScore = std::max(data.BakiakBestScore, data.BakiakMainScore);
    ShowOnLabels(MainScoreText, std::to_string(data.BakiakMainScore));
    ShowEndTexts();
    if (MainPlayer) MainPlayer->isPlaying = false;
    QelManager::AdManager::showInterstitials();
    if (auto* services = Service<GameServices>::Get()) {
        services->ReportScore(data.BakiakBestScore, kLeaderboard);
    }
    ShowOnly(WinMenu);
    GameData::Save();
    WinShowRoutine = Coroutine{};
    SoundPlayer::Play(SoundType::Win);
}

Routine LevelManager::iSetGameOver() {
    co_await WaitForSeconds{kEndSequenceDelay};
    GameData& data = *GameData::Main;
    data.BakiakBestScore = std::max(data.BakiakBestScore, data.BakiakMainScore);
    ShowOnLabels(MainScoreText, std::to_string(data.BakiakMainScore));
    data.BakiakMainScore = 0;
    ShowEndTexts();
    QelManager::AdManager::showInterstitials();
    ShowOnly(GameOverMenu);
    GameData::Save();
    GameOverShowRoutine = Coroutine{};
    SoundPlayer::Play(SoundType::Lose);
    if (MainPlayer) MainPlayer->isPlaying = false;
}

void LevelManager::ShowEndTexts() {
    ShowOnLabels(BestScoreText, std::to_string(GameData::Main->BakiakBestScore));
    ShowOnLabels(CollectedCoinText, "$" + std::to_string(CollectedCoin));
}

// Hides the in-play and opening panels and shows one end panel.
void LevelManager::ShowOnly(const Ref<GameObject>& menu) {
    SetShown(InGameMenu, false);
    SetShown(MainMenu, false);
    SetShown(GameOverMenu, menu == GameOverMenu);
    SetShown(WinMenu, menu == WinMenu);
}

}  // namespace Tavoro::Bakiak
