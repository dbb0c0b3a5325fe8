#pragma once

#include <functional>
#include <string>
#include <vector>

#include "games/tebakilmu/Quiz.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"

class Button;
class GameObject;
class Image;
class Text;
class Transform;

namespace Tavoro::TebakIlmu {

// What the end screen shows of a finished round.
struct RoundResult {
    int correct = 0;
    int score = 0;
    int best = 0;
    int coinsLanded = 0;
};

// The quiz's interface: the question screen with its counter, time bar and four answer
// buttons, the judgement's colours and status panel, the end screen with its growing bar, the
// coin counter and the two switches. It shows what it is told and keeps only what its
// animations and the judgement need; the rules of the round are QuizRules'.
class QuizView {
public:
    static constexpr float kEndBarSeconds = 3.0f;
    static constexpr const char* kShowTrigger = "Show";
    static constexpr const char* kRightText = "BENAR";
    static constexpr const char* kWrongText = "SALAH";
    // What the question area says when there is nothing to ask.
    static constexpr const char* kNoQuestionsText = "Soal belum tersedia. Coba lagi nanti.";

    // Called with the pressed answer's text and its button's object.
    using AnswerHandler = std::function<void(const std::string& answer, GameObject* button)>;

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
    // The coin counter: the first text on or beneath it shows the coins; flying coins head for it.
    Ref<Image> CoinIcon;
    Ref<GameObject> InGameMenu;
    Ref<GameObject> EndMenu;
    Ref<GameObject> AnswerStatusPanel;
    std::vector<Ref<Button>> AnswerButtons;
    std::vector<Color> AnswerColors;
    Color CorrectAnswerColor;
    Color WrongAnswerColor;
    Ref<Transform> SoundToggle;
    Ref<Transform> VibrateToggle;

    // The scene has the four answer buttons and their four colours.
    bool HasAnswerButtons() const;
    // The switch pictures the scene has, as the record's switches stand.
    void ShowSwitches(bool sound, bool vibrate);
    void ShowSoundSwitch(bool on);
    void ShowVibrateSwitch(bool on);

    // The question screen, the end screen hidden.
    void ShowQuestionScreen();
    // Nothing to ask: the question area says so and no answer can be pressed.
    void ShowNoQuestions();
    // Question n of the round with a full time bar, its answers on the buttons in a new order
    // on screen: the right answer always on button 0, the first three wrong ones on 1 to 3.
    void ShowQuestion(int n, const Quiz& quiz, const AnswerHandler& onAnswer);
    void ShowTimeLeft(float fraction);
    // The pressed and the right button keep their faces, the pressed one in the wrong answer's
    // colour, then the right one in the right answer's; the status panel pops up.
    void ShowJudgement(bool right, GameObject* pressed);
    // The end screen; its bar grows from empty to the share of right answers.
    void ShowEnd(const RoundResult& result);
    // Grows the end bar by seconds of play.
    void RunEndBar(float seconds);
    void ShowCoins(int coins);
    Transform* CoinTarget() const;

private:
    void PlaceAnswers(const Quiz& quiz, const AnswerHandler& onAnswer);
    void ShowOnlyChosenButtons();
    void ShowStatus(bool right);

    // The end bar animation's remaining time as a fraction, 1 down to 0; 0 when idle.
    float EndLevelBarTick = 0.0f;
    float TargetEndLevelBar = 0.0f;
    Ref<GameObject> SelectedBtn;
    Ref<GameObject> CurrentCorrectBtn;
};

}  // namespace Tavoro::TebakIlmu
