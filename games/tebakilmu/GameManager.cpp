/*
 * Plays a quiz round as a loop: draw a question, show it, take a press, judge it, wait, draw
 * again. The rules hold the round's state and the view puts it on screen; the code here carries
 * data between them and the saved record. A press comes back through the handler given to
 * View.ShowQuestion, and IAnswer scores it and asks for the next question. Awake must hand over
 * the bank before Start begins the first round.
 */
#include "games/tebakilmu/GameManager.h"

#include <algorithm>

#include "core/GameData.h"
#include "core/SaturatingAdd.h"
#include "core/SoundPlayer.h"
#include "core/Vibration.h"
#include "core/Wallet.h"
#include "games/tebakilmu/TebakIlmuRecord.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/services/GameServices.h"
#include "services/AdManager.h"
#include "services/QelAnalytics.h"

namespace Tavoro::TebakIlmu {

namespace {

constexpr int kHubScene = 1;
// What the analytics call a quiz: there are no levels, each quiz is the same kind of round.
constexpr const char* kAnalyticsLevel = "tebakilmu";

}  // namespace

void GameManager::Awake() {
    Data = GameData::Create(true);
    // Loaded before ShowSwitches, so the switches open in their saved state.
    Data->LoadData();
    View.ShowSwitches(Data->UseSound, Data->UseVibrate);
    rules_.SetBank(std::exchange(QuizList, {}));
}

void GameManager::Start() {
    Restart();
}

// The coins fly on during a pause; the question's timer and the end bar do not.
void GameManager::Update() {
    StepItemCollects(CoinCollects_, nullptr, Time::smoothDeltaTime(), [this] { LandCoin(); });
    if (Paused_) return;
    // RunTimer returns false once the timer is stopped or empty, so the bar stands still during
    // the feedback. Running out judges nothing: the question stays up, and a late right answer
    // still earns the minimum points.
    if (rules_.RunTimer(Time::smoothDeltaTime())) View.ShowTimeLeft(rules_.CountdownTime());
    View.RunEndBar(Time::smoothDeltaTime());
}

// Needed before any draw: DrawNextQuestion indexes the bank and PlaceAnswers the first four
// buttons and colours, and neither checks the size itself.
bool GameManager::CanAsk() const {
    return !rules_.Bank().empty() && View.HasAnswerButtons();
}

void GameManager::ShowNoQuestions() {
    Log::Info(rules_.Bank().empty()
                  ? "Tebak Kata: the question bank is empty; no quiz can be played"
                  : "Tebak Kata: the scene lacks its four answer buttons and colours");
    rules_.StopTimer();
    View.ShowNoQuestions();
}

void GameManager::Restart() {
    rules_.StartRound();
    View.ShowQuestionScreen();
    if (CanAsk()) {
        QelManager::QelAnalytics::LevelStart(kAnalyticsLevel);
        GenerateRandomQuiz();
    } else {
        ShowNoQuestions();
    }
    ShowCoinTotal();
}

void GameManager::Pause() {
    Paused_ = true;
}

void GameManager::Resume() {
    Paused_ = false;
}

void GameManager::GenerateRandomQuiz() {
    rules_.DrawNextQuestion();
    UpdateQuizUI();
}

// The draw is already counted here, so a count of 20 still shows a question, while 21 opens the
// end menu and starts no timer.
void GameManager::UpdateQuizUI() {
    if (rules_.RoundOver()) {
        ShowEndMenu();
        return;
    }
    rules_.StartTimer();
    // The handler stays on the buttons after this call, so it holds a Ref and checks it on each
    // press.
    const Ref<GameManager> self = this;
    View.ShowQuestion(rules_.ShowedQuizCount(), rules_.CurrentQuiz(),
                      [self](const std::string& answer, GameObject* button) {
                          if (self) self->Answer(answer, button);
                      });
}

void GameManager::Answer(const std::string& answer, GameObject* Btn) {
    if (AnsweringRoutine) return;
    AnsweringRoutine = StartCoroutine(IAnswer(answer, Btn));
}

// The arguments are taken by value because the coroutine outlives the press that started it, and
// the next question removes the listener that owns the text.
Routine GameManager::IAnswer(std::string answer, Ref<GameObject> Btn) {
    const Verdict verdict = rules_.Judge(answer);
    if (verdict.right) {
        int& score = TebakIlmuRecord::Shared().MainScore();
        score = SaturatingAdd(score, verdict.points);
        Transform* mark =
            Btn && Btn->transform()->childCount() > 0 ? Btn->transform()->GetChild(0) : nullptr;
        BurstSpawnCoin(mark ? mark->position() : Vector3::zero(), 1);
    }
    SoundPlayer::Play(verdict.right ? SoundType::CorrectAnswer : SoundType::WrongAnswer);
    Vibration::Vibrate();
    View.ShowJudgement(verdict.right, Btn.Get());
    co_await WaitForSeconds{kFeedbackSeconds};
    GenerateRandomQuiz();
    // Cleared only after the next question is on the buttons; until then Answer drops further
    // presses, so one question cannot be scored twice.
    AnsweringRoutine = Coroutine{};
    RaiseBestScore();
    GameData::Save();
}

// One landing pays kCoinsPerFlight coins, 2, into the wallet but adds 1 to the round's count of
// landed coins.
void GameManager::LandCoin() {
    Wallet(*GameData::Main).Earn(kCoinsPerFlight, CoinReason::QuizAnswer());
    ShowCoinTotal();
    rules_.CountLandedCoin();
}

// Repeating this changes nothing, which the last answer relies on: ShowEndMenu raises and saves
// the best score, then IAnswer does both again.
void GameManager::RaiseBestScore() {
    const TebakIlmuRecord record = TebakIlmuRecord::Shared();
    record.BestScore() = std::max(record.BestScore(), record.MainScore());
}

void GameManager::ShowEndMenu() {
    RaiseBestScore();
    GameData::Save();
    const TebakIlmuRecord record = TebakIlmuRecord::Shared();
    View.ShowEnd({rules_.CorrectAnswerCount(), record.MainScore(), record.BestScore(),
                  rules_.CollectedCoinCount()});
    QelManager::QelAnalytics::LevelEnd(kAnalyticsLevel);
    QelManager::QelAnalytics::PostScore(kAnalyticsLevel, std::to_string(record.MainScore()));
    QelManager::AdManager::showInterstitials();
    if (auto* services = Service<GameServices>::Get()) {
        services->ReportScore(record.BestScore(), kLeaderboard);
    }
    SoundPlayer::Play(SoundType::Win);
}

void GameManager::ShowCoinTotal() {
    View.ShowCoins(Wallet(*GameData::Main).Balance());
}

void GameManager::BurstSpawnCoin(const Vector3& Pos, int Count) {
    StartCoroutine(IBurstSpawnCoin(Pos, Count));
}

// Each coin flies from the pressed answer to the coin counter, following it should it move.
// Without its picture a coin lands at once.
Routine GameManager::IBurstSpawnCoin(Vector3 Pos, int Count) {
    for (int i = 0; i < Count; ++i) {
        ItemCollectUI* flight =
            AddCoinPicture(CoinCollects_, CoinCollectPref, CoinCollectParent.Get(), Pos);
        if (!flight) {
            LandCoin();
        } else if (Transform* target = View.CoinTarget()) {
            flight->TargetFollowTransform = target;
        } else {
            // With no counter to fly to, the coin is aimed at its own start.
            flight->TargetFollowPosition = flight->StartPosition;
        }
        // flight is not used past this wait, because Update steps the same list of coins in the
        // meantime.
        co_await WaitForSeconds{kBurstSpacing};
    }
}

void GameManager::Home() {
    SceneManager::LoadScene(kHubScene);
}

void GameManager::ToggleSound() {
    const bool on = GameData::Main->UseSound = !GameData::Main->UseSound;
    View.ShowSoundSwitch(on);
    GameData::Save();
}

void GameManager::ToggleVibrate() {
    const bool on = GameData::Main->UseVibrate = !GameData::Main->UseVibrate;
    View.ShowVibrateSwitch(on);
    GameData::Save();
}

float GameManager::ParametricBlend(float t) const {
    // The leading :: picks the free function; without it the name would find this method, which
    // would call itself without end.
    return ::ParametricBlend(t);
}

}  // namespace Tavoro::TebakIlmu
