#include "games/bakiak/LevelManager.h"

#include <algorithm>
#include <string>

#include "core/GameData.h"
#include "core/RandomPick.h"
#include "core/SaturatingAdd.h"
#include "core/SoundPlayer.h"
#include "games/bakiak/GameManager.h"
#include "games/bakiak/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/GameServices.h"
#include "platform/services/Service.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/QelAnalytics.h"
#include "shop/SkinManager.h"

namespace Tavoro::Bakiak {

namespace {

constexpr const char* kLeaderboard = "Bakiak";
using QelManager::QelAnalytics;

// How the analytics name the level being played: "bakiak 3".
std::string AnalyticsLevel() {
    return "bakiak " + std::to_string(GameData::Main->BakiakLevelIdx);
}
constexpr float kEndSequenceDelay = 2.0f;
constexpr float kStrangerDressDelay = 0.1f;
constexpr float kEmojiAppearDelay = 0.05f;
constexpr float kEmojiShowTime = 1.3333334f;
// Bringing time back eases toward 1 ever more slowly, and in float arithmetic it can stall a
// hair below 1, sooner at high frame rates. Within this much of 1 the resume counts as done.
constexpr float kResumeFinish = 1e-3f;

void ShowNumber(const std::vector<Ref<Text>>& labels, const std::string& text) {
    for (const Ref<Text>& label : labels) {
        if (label) label->SetText(text);
    }
}

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Puts each placeholder's replacement where it stood, under the same parent, and removes it.
void ReplaceWith(const std::vector<GameObject*>& placeholders, const Template& replacement) {
    for (GameObject* placeholder : placeholders) {
        Transform* spot = placeholder->transform();
        if (GameObject* clone = Instantiate(replacement, spot->parent())) {
            clone->transform()->SetPosition(spot->position());
            clone->transform()->SetRotation(spot->rotation());
        }
        Destroy(placeholder);
    }
}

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
    EaseTime();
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
    if (NewGame) {
        GameData::Main->BakiakLevelIdx = SaturatingAdd(GameData::Main->BakiakLevelIdx, 1);
    }
    Generate(NewGame);
    GameData::Save();
}

const Template* LevelManager::ChooseLevel(bool NewLevel) {
    if (DebugLevel) return &DebugLevel;
    GameData& data = *GameData::Main;
    if (data.BakiakLevelIdx < 1) {
        Log::Info("Bakiak: stored level " + std::to_string(data.BakiakLevelIdx) +
                  " is no level number; starting again from level 1");
        data.BakiakLevelIdx = 1;
    }
    const int staticCount = static_cast<int>(StaticLevels.size());
    if (data.BakiakLevelIdx <= staticCount) return &StaticLevels[data.BakiakLevelIdx - 1];
    return ChooseRepeatableLevel(NewLevel);
}

const Template* LevelManager::ChooseRepeatableLevel(bool NewLevel) {
    GameData& data = *GameData::Main;
    const int count = static_cast<int>(RepeatableLevels.size());
    if (count == 0) {
        Log::Error("Bakiak: no repeatable levels to play after the static ones");
        return StaticLevels.empty() ? nullptr : &StaticLevels.back();
    }
    int& last = data.BakiakLastLevelIdx;
    if (!NewLevel) {
        if (last < 0 || last >= count) {
            Log::Info("Bakiak: stored last level " + std::to_string(last) + " is not among the " +
                      std::to_string(count) + " repeatable levels; replaying the first");
            last = 0;
        }
        return &RepeatableLevels[last];
    }
    const int ordered = data.BakiakLevelIdx - static_cast<int>(StaticLevels.size());
    if (ordered <= count) {
        last = ordered - 1;
        return &RepeatableLevels[last];
    }
    const int idx = DrawRandomRepeatable();
    std::vector<int>& played = data.BakiakPlayedLevelIdx;
    played.push_back(idx);
    last = idx;
    if (static_cast<int>(played.size()) >= count) played.clear();
    return &RepeatableLevels[idx];
}

// A random repeatable level that is neither the last one nor played since the last reset.
int LevelManager::DrawRandomRepeatable() {
    GameData& data = *GameData::Main;
    std::vector<int>& played = data.BakiakPlayedLevelIdx;
    const int count = static_cast<int>(RepeatableLevels.size());
    if (count < 2) {
        Log::Info("Bakiak: only one repeatable level; it plays again");
        return 0;
    }
    bool anyLeft = false;
    for (int i = 0; i < count; ++i) {
        anyLeft = anyLeft || (i != data.BakiakLastLevelIdx && !Contains(played, i));
    }
    if (!anyLeft) {
        // Only a record from another version of the level list can get here; without the reset
        // no draw could ever succeed.
        Log::Info("Bakiak: every repeatable level counts as played; starting a new round");
        played.clear();
    }
    int idx = 0;
    do {
        idx = RandomPickIndex(count);
    } while (Contains(played, idx) || idx == data.BakiakLastLevelIdx);
    return idx;
}

void LevelManager::ReplacePlaceholders() {
    const std::vector<GameObject*> bodies = FindGameObjectsWithTag("BodyCollect");
    const std::vector<GameObject*> strangers = FindGameObjectsWithTag("Strangers");
    const std::vector<GameObject*> trees = FindGameObjectsWithTag("Trees");
    ReplaceWith(bodies, CollectableBodyPref);
    ReplaceWith(strangers, StrangerBodyPref);
    ReplaceWith(trees, TreeMeshPref);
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
    ShowNumber(LevelText, std::to_string(GameData::Main->BakiakLevelIdx));
    ShowNumber(CoinText, std::to_string(GameData::Main->CoinCount));
}

void LevelManager::LandCoin() {
    GameData::Main->CoinCount = SaturatingAdd(GameData::Main->CoinCount, 1);
    ShowNumber(CoinText, std::to_string(GameData::Main->CoinCount));
}

void LevelManager::FollowEmojiHead() {
    if (!EmojiActive || !EmojiTargetHead || !EmojiNotif || !MainCamera) return;
    EmojiNotif->transform()->SetPosition(
        MainCamera->WorldToScreenPoint(EmojiTargetHead->position()));
}

void LevelManager::EaseTime() {
    if (!Paused) return;
    const float step = Time::unscaledDeltaTime();
    const float before = Time::timeScale();
    if (!Resuming) {
        Time::SetTimeScale(Mathf::Lerp(before, 0.0f, step));
        return;
    }
    const float eased = Mathf::Lerp(before, 1.0f, step);
    const bool stalled = step > 0.0f && eased <= before;
    if (eased >= 1.0f - kResumeFinish || stalled) {
        Time::SetTimeScale(1.0f);
        Paused = false;
        Resuming = false;
        return;
    }
    Time::SetTimeScale(eased);
}

void LevelManager::CheckTutorial() {
    if (Paused || GameData::Main->BakiakTutorial) return;
    Paused = true;
    SetShown(TutorialMenu, true);
    SetShown(InGameMainMenu, false);
    Resuming = false;
    GameData::Main->BakiakTutorial = true;
    GameData::Save();
    QelAnalytics::TutorialStart();
}

void LevelManager::StopTutorial() {
    if (Resuming) return;
    Resuming = true;
    SetShown(InGameMainMenu, true);
    SetShown(TutorialMenu, false);
    QelAnalytics::TutorialCompleted();
}

void LevelManager::ReportRunStarted() const {
    QelAnalytics::LevelStart(AnalyticsLevel());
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
    GameObject* clone =
        Instantiate(CoinCollectPref, UIParticlesParent ? UIParticlesParent->transform() : nullptr);
    if (!clone || !MainCamera) {
        // Without its picture the coin still counts, at once.
        if (clone) Destroy(clone);
        LandCoin();
        return;
    }
    Transform* item = clone->transform();
    item->SetPosition(MainCamera->WorldToScreenPoint(WorldPosition));
    ItemCollectUI effect;
    effect.Item = clone->GetComponent<RectTransform>();
    effect.ContentType = ItemCollectContentType::Image;
    effect.StartPosition = item->position();
    if (CoinIcon) effect.TargetFollowPosition = CoinIcon->transform()->position();
    if (auto* image = clone->GetComponent<Image>()) effect.StartColor = image->color();
    effect.StartScale = item->localScale();
    effect.ScaleAnim = false;
    effect.AnimType = ItemCollectAnimType::EaseInOut;
    ItemCollects.push_back(effect);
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
    GameData::Main->BakiakMainScore = SaturatingAdd(GameData::Main->BakiakMainScore, Score);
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
    ShowNumber(MainScoreText, std::to_string(data.BakiakMainScore));
    ShowEndTexts();
    if (MainPlayer) MainPlayer->isPlaying = false;
    QelManager::AdManager::showInterstitials();
    if (auto* services = Service<GameServices>::Get()) {
        services->ReportScore(data.BakiakBestScore, kLeaderboard);
    }
    ShowOnly(WinMenu);
    GameData::Save();
    QelAnalytics::LevelEnd(AnalyticsLevel());
    QelAnalytics::PostScore(AnalyticsLevel(), std::to_string(data.BakiakMainScore));
    WinShowRoutine = Coroutine{};
    SoundPlayer::Play(SoundType::Win);
}

Routine LevelManager::iSetGameOver() {
    co_await WaitForSeconds{kEndSequenceDelay};
    GameData& data = *GameData::Main;
    data.BakiakBestScore = std::max(data.BakiakBestScore, data.BakiakMainScore);
    ShowNumber(MainScoreText, std::to_string(data.BakiakMainScore));
    data.BakiakMainScore = 0;
    ShowEndTexts();
    QelManager::AdManager::showInterstitials();
    ShowOnly(GameOverMenu);
    GameData::Save();
    QelAnalytics::LevelEnd(AnalyticsLevel());
    GameOverShowRoutine = Coroutine{};
    SoundPlayer::Play(SoundType::Lose);
    if (MainPlayer) MainPlayer->isPlaying = false;
}

void LevelManager::ShowEndTexts() {
    ShowNumber(BestScoreText, std::to_string(GameData::Main->BakiakBestScore));
    ShowNumber(CollectedCoinText, "$" + std::to_string(CollectedCoin));
}

// Hides the in-play and opening panels and shows one end panel.
void LevelManager::ShowOnly(const Ref<GameObject>& menu) {
    SetShown(InGameMenu, false);
    SetShown(MainMenu, false);
    SetShown(GameOverMenu, menu == GameOverMenu);
    SetShown(WinMenu, menu == WinMenu);
}

}  // namespace Tavoro::Bakiak
