#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/tebakilmu/CoinCollect.h"
#include "games/tebakilmu/Quiz.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/engine/Vector3.h"

class Button;
class GameData;
class GameObject;
class Image;
class Text;
class Transform;

namespace Tavoro::TebakIlmu {

// The one controller of the quiz scene. It draws 20 questions from the bank, puts each one's
// answers on the four buttons in a new order, runs the 10-second time bar, judges the pressed
// answer with coloured feedback, a sound, a vibration and the status panel, scores a right
// answer by the time left, sends its coins flying to the counter and, after the 20th question,
// shows the end screen. It also answers the scene's pause, home and settings controls.
class GameManager : public Component {
public:
    static constexpr int kQuestionsPerQuiz = 20;
    static constexpr float kQuestionSeconds = 10.0f;
    static constexpr float kFeedbackSeconds = 1.5f;
    static constexpr float kEndBarSeconds = 3.0f;
    static constexpr float kBurstSpacing = 0.08f;
    static constexpr int kCoinsPerFlight = 2;
    static constexpr int kMaxPoints = 50;
    static constexpr int kMinPoints = 8;
    // Draws of a question index before a repeat is accepted.
    static constexpr int kMaxDraws = 11;
    static constexpr const char* kLeaderboard = "Tebak Kata";
    static constexpr const char* kShowTrigger = "Show";
    static constexpr const char* kRightText = "BENAR";
    static constexpr const char* kWrongText = "SALAH";
    // What the question area says when there is nothing to ask.
    static constexpr const char* kNoQuestionsText = "Soal belum tersedia. Coba lagi nanti.";

    std::shared_ptr<GameData> Data;
    std::vector<Quiz> QuizList;
    Ref<Text> QuestionText;
    Ref<Text> QuestionCountText;
    Ref<Text> End_AnswerText;
    Ref<Text> End_CorrectAnswerText;
    Ref<Text> End_WrongAnswerText;
    Ref<Text> End_ScoreText;
    Ref<Text> End_BestScoreText;
    Ref<Text> End_CoinText;
    Ref<Image> EndLevelBar;
    Ref<Image> TimeBar;
    Ref<Image> CoinIcon;
    Ref<GameObject> InGameMenu;
    Ref<GameObject> EndMenu;
    Ref<GameObject> AnswerStatusPanel;
    Template CoinCollectPref;
    Ref<Transform> CoinCollectParent;
    std::vector<Ref<Button>> AnswerButtons;
    std::vector<Color> AnswerColors;
    Color CorrectAnswerColor;
    Color WrongAnswerColor;
    Ref<Transform> SoundToggle;
    Ref<Transform> VibrateToggle;

    // A right answer's points for the fraction of its 10 seconds left: 50 at once, about 5
    // fewer per second, never below 8.
    static int PointsFor(float countdownTime);

    void Awake() override;
    void Start() override;
    void Update() override;

    void Restart();
    void Pause();
    void Resume();
    void UpdateQuizUI();
    void Answer(const std::string& answer, GameObject* Btn);
    void Home();
    void ToggleSound();
    void ToggleVibrate();
    float ParametricBlend(float t) const;

    // What the controls and the bot may read.
    const Quiz& CurrentQuiz() const { return CurrentQuiz_; }
    int ShowedQuizCount() const { return ShowedQuizCount_; }
    int CorrectAnswerCount() const { return CorrectAnswerCount_; }
    int CollectedCoinCount() const { return CollectedCoinCount_; }
    float CountdownTime() const { return CountdownTime_; }
    bool Paused() const { return Paused_; }
    // An answer is being judged; presses are ignored until the next question.
    bool Answering() const { return static_cast<bool>(AnsweringRoutine); }
    const std::vector<int>& ShowdQuestionIdx() const { return ShowdQuestionIdx_; }
    const std::vector<CoinCollect>& CoinCollects() const { return CoinCollects_; }

private:
    // Questions the buttons cannot carry are left out, each with one log line.
    void DropUnshowableQuestions();
    bool CanAsk() const;
    void ShowNoQuestions();
    void GenerateRandomQuiz();
    int DrawQuestionIndex() const;
    void PlaceAnswers();
    void ShowOnlyChosenButtons();
    void ShowStatus(bool right);
    void StepCoinFlights();
    void LandCoin(const CoinCollect& flight);
    void StepTimeBar();
    void StepEndBar();
    void ShowEndMenu();
    void ShowCoinTotal();
    void BurstSpawnCoin(const Vector3& Pos, int Count);

    Routine IAnswer(std::string answer, Ref<GameObject> Btn);
    Routine IBurstSpawnCoin(Vector3 Pos, int Count);

    Quiz CurrentQuiz_;
    int ShowedQuizCount_ = 0;
    int CollectedCoinCount_ = 0;
    int CorrectAnswerCount_ = 0;
    float CountdownTime_ = 0.0f;
    float EndLevelBarTick = 0.0f;
    float TargetEndLevelBar = 0.0f;
    bool CountDown = false;
    bool Paused_ = false;
    Ref<GameObject> SelectedBtn;
    Ref<GameObject> CurrentCorrectBtn;
    Coroutine AnsweringRoutine;
    std::vector<int> ShowdQuestionIdx_;
    std::vector<CoinCollect> CoinCollects_;
};

}  // namespace Tavoro::TebakIlmu
