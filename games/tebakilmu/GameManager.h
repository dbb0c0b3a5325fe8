#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/tebakilmu/Quiz.h"
#include "games/tebakilmu/QuizRules.h"
#include "games/tebakilmu/QuizView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/engine/Vector3.h"
#include "presentation/ItemCollectUI.h"

class GameData;
class GameObject;
class Transform;

namespace Tavoro::TebakIlmu {

// The one controller of the quiz scene. It plays the round that QuizRules rules on the
// interface QuizView shows: each question for 10 seconds, the judgement with its sound,
// vibration and feedback, the points and coins of a right answer, the end screen after the
// 20th question with its save, leaderboard report and interstitial. It also answers the
// scene's pause, home and settings controls.
class GameManager : public Component {
public:
    static constexpr float kFeedbackSeconds = 1.5f;
    static constexpr float kBurstSpacing = 0.08f;
    static constexpr int kCoinsPerFlight = 2;
    static constexpr const char* kLeaderboard = "Tebak Kata";

    std::shared_ptr<GameData> Data;
    // The question bank the scene gives; the rules take it on creation.
    std::vector<Quiz> QuizList;
    // The flying coin's picture and where it is cloned.
    Template CoinCollectPref;
    Ref<Transform> CoinCollectParent;
    QuizView View;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Restart();
    void Pause();
    void Resume();
    // Shows the question the rules drew last, or the end screen once the round is over.
    void UpdateQuizUI();
    void Answer(const std::string& answer, GameObject* Btn);
    void Home();
    void ToggleSound();
    void ToggleVibrate();
    float ParametricBlend(float t) const;

    // What the controls and the bot may read.
    const QuizRules& Rules() const { return rules_; }
    bool Paused() const { return Paused_; }
    // An answer is being judged; presses are ignored until the next question.
    bool Answering() const { return static_cast<bool>(AnsweringRoutine); }
    const std::vector<ItemCollectUI>& CoinCollects() const { return CoinCollects_; }

private:
    bool CanAsk() const;
    void ShowNoQuestions();
    void GenerateRandomQuiz();
    void LandCoin();
    void RaiseBestScore();
    void ShowEndMenu();
    void ShowCoinTotal();
    void BurstSpawnCoin(const Vector3& Pos, int Count);

    Routine IAnswer(std::string answer, Ref<GameObject> Btn);
    Routine IBurstSpawnCoin(Vector3 Pos, int Count);

    QuizRules rules_;
    bool Paused_ = false;
    Coroutine AnsweringRoutine;
    std::vector<ItemCollectUI> CoinCollects_;
};

}  // namespace Tavoro::TebakIlmu
