/*
 * Runs a Bakiak level from its building to its end panel. Generate builds the level, swaps tagged
 * placeholders for prefabs and spawns the line; during play, CollectScore and ShowEmoji give
 * feedback placed through the camera. The two end routines wait, settle the scores, report the
 * best and save. The running score lives in the shared BakiakRecord, so it outlasts the line and
 * the level objects.
 */
#include "games/bakiak/LevelManager.h"

#include <string>

#include "core/GameData.h"
#include "core/RandomPick.h"
#include "core/SaturatingAdd.h"
#include "core/SoundPlayer.h"
#include "games/bakiak/BakiakRecord.h"
#include "games/bakiak/GameManager.h"
#include "games/bakiak/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/GameServices.h"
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
constexpr float kStrangerDressDelay = 0.1f;
constexpr float kEmojiAppearDelay = 0.05f;
constexpr float kEmojiShowTime = 1.3333334f;

}  // namespace

void LevelManager::Awake() {
    GManager = FindObjectOfType<GameManager>();
    SetUp(GManager.Get());
    Generate(false);
}

void LevelManager::Update() {
    RunnerLevelManager::Update();
    FollowEmojiHead();
}

void LevelManager::Generate(bool NewLevel) {
    // On the first call, from Awake, there is no line yet. Later calls remove the old one before
    // its successor is spawned at the origin.
    if (MainPlayer) Destroy(MainPlayer->gameObject());
    BuildChosenLevel(NewLevel);
    ReplacePlaceholders();
    StartCoroutine(UpdateStrangers());
    GameObject* line = Instantiate(Player, Vector3::zero(), Quaternion::identity());
    // Inside this class the plain name Player means the prefab member, so the component type has
    // to be written with its namespace.
    MainPlayer = line ? line->GetComponent<Bakiak::Player>() : nullptr;
    ShowOpeningPanel();
}

LevelManager::Record LevelManager::GameRecord() const {
    return BakiakRecord::Shared().Runner();
}

void LevelManager::ReplacePlaceholders() {
    // All three lists are gathered before anything is replaced, so a new prefab instance carrying
    // one of these tags is not itself taken for a placeholder.
    const std::vector<GameObject*> bodies = FindGameObjectsWithTag("BodyCollect");
    const std::vector<GameObject*> strangers = FindGameObjectsWithTag("Strangers");
    const std::vector<GameObject*> trees = FindGameObjectsWithTag("Trees");
    ::ReplacePlaceholders(bodies, CollectableBodyPref);
    ::ReplacePlaceholders(strangers, StrangerBodyPref);
    ::ReplacePlaceholders(trees, TreeMeshPref);
}

// Dresses the people tagged BodyCollect in the current skin; those tagged Strangers keep their
// look. The search runs after the wait, so it finds the people that ReplacePlaceholders put in.
Routine LevelManager::UpdateStrangers() {
    co_await WaitForSeconds{kStrangerDressDelay};
    const SkinManager::Item* skin = SkinManager::Main ? SkinManager::Main->CurrentSkin() : nullptr;
    if (!skin) co_return;
    for (GameObject* person : FindGameObjectsWithTag("BodyCollect")) {
        SkinManager::Redress(person, *skin);
    }
}

void LevelManager::FollowEmojiHead() {
    // EmojiActive is set before the bubble becomes visible, so the bubble is already moved to the
    // new head during the appear delay and does not show up at its old place.
    if (!EmojiActive || !EmojiTargetHead || !EmojiNotif || !MainCamera) return;
    EmojiNotif->transform()->SetPosition(
        MainCamera->WorldToScreenPoint(EmojiTargetHead->position()));
}

void LevelManager::CollectScore(int Score, const Vector3& Position) {
    FloatText("+" + std::to_string(Score), std::nullopt, Position);
    // A reference into the shared record: assigning to it changes the stored score, which the save
    // below then writes.
    int& score = BakiakRecord::Shared().MainScore();
    score = SaturatingAdd(score, Score);
    GameData::Save();
}

void LevelManager::FloatText(const std::string& text, std::optional<Color> color,
                             const Vector3& Position) {
    GameObject* clone =
        Instantiate(ScoreCollectPref, UIParticlesParent ? UIParticlesParent->transform() : nullptr);
    if (!clone) return;
    Text* label = clone->GetComponentInChildren<Text>();
    // Without a camera or a label the text could not be placed or written, so the clone is removed
    // rather than left on the screen.
    if (!MainCamera || !label) {
        Destroy(clone);
        return;
    }
    Transform* item = clone->transform();
    label->SetText(text);
    if (color) label->SetColor(*color);
    item->SetPosition(MainCamera->WorldToScreenPoint(Position));
    ItemCollectUI effect;
    effect.ContentType = ItemCollectContentType::Text;
    // Read after the optional recolouring, so the animation starts from the colour really shown.
    // StartPosition likewise relies on SetPosition having run.
    effect.StartColor = label->color();
    effect.ColorAnim = true;
    effect.ScaleAnim = false;
    effect.Space = ItemCollectFollowSpace::World;
    effect.StartPosition = item->position();
    effect.TargetFollowPosition = Position + Vector3::up();
    effect.Item = clone->GetComponent<RectTransform>();
    ItemCollects.push_back(effect);
}

void LevelManager::ShowEmoji(bool isHappy, Transform* TargetHead) {
    // Stops the earlier routine, which would otherwise hide the new emoji too soon. With calls at
    // 0 and 1 second, the first would switch the bubble off at about 1.38, only a third of a
    // second after the second appears at 1.05.
    StopCoroutine(EmojiShow);
    if (EmojiNotif) EmojiNotif->gameObject()->SetActive(false);
    EmojiActive = true;
    EmojiTargetHead = TargetHead;
    const auto& pictures = isHappy ? HappyEmojis : SadEmojis;
    // The picture sits on the bubble's first child. The test for an empty list also keeps
    // RandomPickIndex from being asked to pick from zero pictures.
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
    // Ends the following in FollowEmojiHead; clearing the handle leaves the next ShowEmoji no
    // finished routine to stop.
    EmojiActive = false;
    EmojiShow = Coroutine{};
}

// The end panels' coin count, with the dollar sign Bakiak's panels have always shown.
std::string LevelManager::CoinsText() const {
    return "$" + std::to_string(CollectedCoin);
}

void LevelManager::ReportBest() const {
    // The leaderboard is optional: with no game service registered, the level end goes on without
    // a report.
    if (auto* services = Service<GameServices>::Get()) {
        services->ReportScore(BakiakRecord::Shared().BestScore(), kLeaderboard);
    }
}

Routine LevelManager::iSetWin() {
    if (FinishConvettiFX) FinishConvettiFX->Play();
    co_await WaitForSeconds{kEndSequenceDelay};
    // Settled only after the delay. The running score is not reset on a win, so the next level
    // adds to it.
    SettleScores(CoinsText());
    ShowBestScore();
    if (MainPlayer) MainPlayer->isPlaying = false;
    QelManager::AdManager::showInterstitials();
    ReportBest();
    ShowOnly(WinMenu);
    GameData::Save();
    ReportLevelEnd(true);
    WinShowRoutine = Coroutine{};
    SoundPlayer::Play(SoundType::Win);
}

Routine LevelManager::iSetGameOver() {
    co_await WaitForSeconds{kEndSequenceDelay};
    SettleScores(CoinsText());
    // Reset after SettleScores, which still runs with the final score in place, and before the
    // save, so the stored record starts the next attempt from zero.
    BakiakRecord::Shared().MainScore() = 0;
    ShowBestScore();
    QelManager::AdManager::showInterstitials();
    // The panel may show a new best; the board shows the same.
    ReportBest();
    ShowOnly(GameOverMenu);
    GameData::Save();
    ReportLevelEnd(false);
    GameOverShowRoutine = Coroutine{};
    SoundPlayer::Play(SoundType::Lose);
    if (MainPlayer) MainPlayer->isPlaying = false;
}

}  // namespace Tavoro::Bakiak
