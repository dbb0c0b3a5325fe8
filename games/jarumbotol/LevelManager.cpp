/*
 * Runs a match from the main menu to its end panel. Restart puts lanes, menus and clock back to
 * the waiting state, and Update counts the clock down while IsPlaying is set. When the time is up,
 * the player's lane decides between SetWin and SetGameOver; each stops the lanes at once and
 * leaves the panel to a coroutine that waits first. The match length, current hits and best score
 * live in the shared save record, which has to be ready before anything here reads it.
 */
#include "games/jarumbotol/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/GameData.h"
#include "core/RandomPick.h"
#include "core/SoundPlayer.h"
#include "games/jarumbotol/Character.h"
#include "games/jarumbotol/GameManager.h"
#include "games/jarumbotol/JarumBotolRecord.h"
#include "games/jarumbotol/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Text.h"
#include "presentation/ShowOnScreen.h"
#include "services/AdManager.h"
#include "services/QelAnalytics.h"

namespace Tavoro::JarumBotol {

namespace {

constexpr float kEndSequenceDelay = 1.0f;

}  // namespace

LevelManager::LevelManager()
    : AINames{"Ahmad",     "Kurniawan", "Ilham",   "Budi",    "Adi",      "Eko",       "Nurul",
              "Putra",     "Ni",        "Arif",    "Puspita", "Ari",      "Indra",     "Dyah",
              "Rizki",     "Maria",     "Ratih",   "Pratiwi", "Kartika",  "Wulandari", "Fajar",
              "Bayu",      "Lestari",   "Anita",   "Muhamad", "Kusuma",   "Rahmawati", "Fitria",
              "Retno",     "Kurnia",    "Novita",  "Aditya",  "Ria",      "Nugroho",   "Putu",
              "Handayani", "Rahayu",    "Yunita",  "Rina",    "Ade",      "Widya",     "Intan",
              "Diah",      "Agustina",  "Made",    "Abdul",   "Setiawan", "Rizky",     "Rini",
              "Wahyuni",   "Yulia",     "Maya",    "Puji",    "Utami",    "Amalia",    "Dina",
              "Devi",      "Citra",     "Arief",   "Munaroh", "Bagus",    "Hidayat",   "Hendra",
              "Eva",       "Endah",     "Raden",   "Novi",    "Irma",     "Astuti",    "Achmad",
              "Aulia",     "Surya",     "Amelia",  "Prima",   "Angga",    "Hadi",      "Diana",
              "Anggraini", "Wulan",     "Saputra", "Yuni"} {}

// The record comes first because Restart reads the match length through JarumBotolRecord::Shared,
// which dereferences GameData::Main.
void LevelManager::Awake() {
    InitializeRecord();
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    Restart();
}

void LevelManager::InitializeRecord() {
    if (auto* settings = FindObjectOfType<GameManager>()) {
        settings->Initialize();
        return;
    }
    Log::Error("Paku Botol: no settings controller in the scene; loading the save record directly");
    GameData::Create(true);
    GameData::Load();
}

void LevelManager::Update() {
    if (!IsPlaying) return;
    if (Countdown > 0.0f) {
        Countdown -= Time::deltaTime();
        // A cast truncates toward zero, so the frame that runs the clock out shows 0.
        if (CountdownText) CountdownText->SetText(std::to_string(static_cast<int>(Countdown)));
        // Allows the branch below to end the match. The frame that takes the clock to zero or
        // below still comes through here, so the result is decided on the next Update.
        hasStarted = true;
    } else if (hasStarted) {
        const Player* player = FindObjectOfType<Player>();
        if (player && player->IsWinner()) {
            SetWin();
        } else {
            // A scene without a player lane also ends as a loss.
            SetGameOver();
        }
    }
}

std::string LevelManager::GetRandomName() const {
    if (AINames.empty()) return "Unnamed";
    return AINames[RandomPickIndex(static_cast<int>(AINames.size()))];
}

// Switches off the nail's whole object but only the rope's renderer, since the rope sits on the
// lane's own object and the lane must stay active.
void LevelManager::ToggleShowNail(bool Show) {
    for (Character* lane : FindObjectsOfType<Character>()) {
        if (lane->Nail) lane->Nail->gameObject()->SetActive(Show);
        if (auto* rope = lane->GetComponent<LineRenderer>()) rope->SetEnabled(Show);
    }
}

void LevelManager::Restart() {
    ToggleShowNail(false);
    for (Character* lane : FindObjectsOfType<Character>()) {
        lane->IsPlaying = false;
        lane->Restart();
    }
    // Lanes paused when the last match ended would otherwise stay frozen, and the player's
    // lane could never take the tap that starts the next one.
    Resume();
    if (FinishConvettiFX) FinishConvettiFX->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    SetShown(WinMenu, false);
    SetShown(GameOverMenu, false);
    SetShown(InGameMenu, false);
    SetShown(MainMenu, true);
    // Read again for every match, so the length added by a win takes effect here.
    Countdown = MatchDuration();
}

// Returns a usable match length and writes any correction back through the reference, so later
// readers of the record see the mended value. With limits of 30 and 60, a stored 75 becomes 60,
// while NaN and infinity both become 30. Nothing is saved to storage here.
float LevelManager::MatchDuration() {
    float& duration = JarumBotolRecord::Shared().Duration();
    if (std::isfinite(duration) && duration >= kShortestMatch && duration <= kLongestMatch) {
        return duration;
    }
    // A clock of NaN never runs out and a huge one never ends; either would stick the game.
    const float mended = std::isfinite(duration)
                             ? Mathf::Clamp(duration, kShortestMatch, kLongestMatch)
                             : kShortestMatch;
    Log::Info("Paku Botol: the stored match length " + std::to_string(duration) +
              " is not between 30 and 60 seconds; playing " + std::to_string(mended));
    duration = mended;
    return mended;
}

void LevelManager::SetWin() {
    // The handle stays set until iSetWin finishes, so a second call during the delay cannot
    // lengthen the next match or report the result twice.
    if (WinShowRoutine) return;
    SetShown(InGameMenu, false);
    WinShowRoutine = StartCoroutine(iSetWin());
    StopAllLanes();
    // Has to precede the change of Duration below: the analytics level is named after the stored
    // length, and must match the one just played.
    ReportMatchEnd(true);
    QelManager::AdManager::showInterstitials();
    float& duration = JarumBotolRecord::Shared().Duration();
    duration = Mathf::Clamp(duration + kWinLengthens, kShortestMatch, kLongestMatch);
    // Saved before the end panel appears, so the longer match is kept even if the scene is left
    // during the delay. iSetWin saves again once the best score is settled.
    GameData::Save();
    // The leaderboard keeps the length of the next match, in whole seconds.
    if (auto* services = Service<GameServices>::Get()) {
        services->ReportScore(static_cast<std::int64_t>(duration), kLeaderboard);
    }
}

// Mirrors SetWin with its own guard, but leaves the match length alone, so the next match after a
// loss is as long as this one.
void LevelManager::SetGameOver() {
    if (GameOverShowRoutine) return;
    SetShown(InGameMenu, false);
    GameOverShowRoutine = StartCoroutine(iSetGameOver());
    StopAllLanes();
    ReportMatchEnd(false);
    QelManager::AdManager::showInterstitials();
}

// Names the level by whole seconds, dropping the fraction: a length of 42.5 gives "jarumbotol
// 42s".
std::string LevelManager::AnalyticsLevel() const {
    return "jarumbotol " + std::to_string(static_cast<int>(JarumBotolRecord::Shared().Duration())) +
           "s";
}

void LevelManager::ReportMatchStarted() const {
    QelManager::QelAnalytics::LevelStart(AnalyticsLevel());
}

void LevelManager::ReportMatchEnd(bool won) const {
    QelManager::QelAnalytics::LevelEnd(AnalyticsLevel());
    const Player* player = FindObjectOfType<Player>();
    if (won && player) {
        QelManager::QelAnalytics::PostScore(AnalyticsLevel(), std::to_string(player->Score));
    }
}

// Clears both kinds of flag: the lanes' own, which end their swing and drops, and the manager's,
// which keeps Update from deciding the match again.
void LevelManager::StopAllLanes() {
    for (Character* lane : FindObjectsOfType<Character>()) lane->IsPlaying = false;
    IsPlaying = false;
}

Routine LevelManager::iSetWin() {
    ToggleShowNail(false);
    if (FinishConvettiFX) FinishConvettiFX->Play();
    co_await WaitForSeconds{kEndSequenceDelay};
    TakeBestScore();
    ShowEndScores();
    ShowOnly(WinMenu);
    GameData::Save();
    // Releases the guard in SetWin, so the next match can be won too.
    WinShowRoutine = Coroutine{};
    SoundPlayer::Play(SoundType::Win);
}

Routine LevelManager::iSetGameOver() {
    ToggleShowNail(false);
    co_await WaitForSeconds{kEndSequenceDelay};
    // Must run before MainScore is cleared: with 7 hits and a best of 5 the best becomes 7, while
    // the reverse order would leave it at 5.
    TakeBestScore();
    // The hits of a lost match count toward the best score, but the panel shows 0.
    JarumBotolRecord::Shared().MainScore() = 0;
    ShowEndScores();
    ShowOnly(GameOverMenu);
    GameData::Save();
    GameOverShowRoutine = Coroutine{};
    SoundPlayer::Play(SoundType::Lose);
}

void LevelManager::TakeBestScore() {
    // The const applies to the view only; its accessors return references into the save record, so
    // the assignment below changes the record itself.
    const JarumBotolRecord record = JarumBotolRecord::Shared();
    record.BestScore() = std::max(record.BestScore(), record.MainScore());
}

void LevelManager::ShowEndScores() {
    const JarumBotolRecord record = JarumBotolRecord::Shared();
    ShowOnLabels(MainScoreText, std::to_string(record.MainScore()));
    ShowOnLabels(BestScoreText, std::to_string(record.BestScore()));
}

// Expects WinMenu or GameOverMenu; any other menu matches neither comparison and leaves all four
// hidden.
void LevelManager::ShowOnly(const Ref<GameObject>& menu) {
    SetShown(InGameMenu, false);
    SetShown(MainMenu, false);
    SetShown(WinMenu, menu == WinMenu);
    SetShown(GameOverMenu, menu == GameOverMenu);
}

// Disables the lane components without touching their IsPlaying flags or swing state, so Resume
// lets them carry on from where they stood.
void LevelManager::Pause() {
    for (Character* lane : FindObjectsOfType<Character>()) lane->SetEnabled(false);
}

void LevelManager::Resume() {
    for (Character* lane : FindObjectsOfType<Character>()) lane->SetEnabled(true);
}

}  // namespace Tavoro::JarumBotol
