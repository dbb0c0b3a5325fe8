#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "games/tebakilmu/Quiz.h"

namespace Tavoro::TebakIlmu {

// How many wrong answers share the buttons with the right one.
constexpr std::size_t kWrongAnswersShown = 3;
// The longest texts the question area and an answer button hold at the scene's font sizes,
// in characters.
constexpr std::size_t kMaxQuestionLength = 150;
constexpr std::size_t kMaxAnswerLength = 40;

// What a question of the bank may give as its difficulty and its topic.
constexpr std::array<std::string_view, 3> kDifficulties = {"mudah", "sedang", "sulit"};
constexpr std::array<std::string_view, 5> kTopics = {"sejarah", "geografi", "budaya", "sains",
                                                     "kewarganegaraan"};

// The record has the right answer and at least three wrong ones to put on the buttons.
bool HasEnoughAnswers(const Quiz& quiz);

// Characters, not bytes, of a UTF-8 text.
std::size_t CharacterCount(const std::string& text);

// One thing wrong with a question of a bank: which question, and what.
struct QuizFault {
    std::size_t index;
    std::string what;
};

// Everything that keeps a question of the bank off the screen: a text that is empty, too long
// or padded with blanks; fewer than three wrong answers; two of the four shown answers alike
// (letter case and outer blanks aside, so no two buttons read the same); a question asked
// earlier in the bank. Empty when every question can be shown.
std::vector<QuizFault> BankFaults(const std::vector<Quiz>& bank);

// What a pressed answer earned.
struct Verdict {
    bool right = false;
    int points = 0;
};

// The rules of the quiz, apart from any screen or save record: the bank, the draw of each
// question (avoiding the questions of this round as far as kMaxDraws draws reach), the
// question's timer, the judging of an answer and its points, and the round's counts.
class QuizRules {
public:
    static constexpr int kQuestionsPerQuiz = 20;
    static constexpr float kQuestionSeconds = 10.0f;
    static constexpr int kMaxPoints = 50;
    static constexpr int kMinPoints = 8;
    // Draws of a question index before a repeat is accepted.
    static constexpr int kMaxDraws = 11;

    // A right answer's points for the fraction of its 10 seconds left: 50 at once, about 5
    // fewer per second, never below 8.
    static int PointsFor(float countdownTime);

    // Takes the bank; questions the buttons cannot carry are left out, each with one log line.
    void SetBank(std::vector<Quiz> bank);
    const std::vector<Quiz>& Bank() const { return bank_; }

    // A new round: nothing drawn, nothing shown, nothing right, no coin landed.
    void StartRound();
    // Draws the next question and counts it. Also after the 20th, so every round takes the
    // same draws from the random sequence: ShowedQuizCount then passes 20 and RoundOver holds.
    // The bank must not be empty.
    void DrawNextQuestion();
    bool RoundOver() const { return ShowedQuizCount_ > kQuestionsPerQuiz; }
    // The question on show gets its full time.
    void StartTimer();
    void StopTimer() { CountDown_ = false; }
    // Runs the time left down by seconds of play; false when the timer is stopped or ran out.
    bool RunTimer(float seconds);
    // Judges the pressed answer's text against the question on show (the texts, not the
    // buttons, are compared), stops the timer and counts a right answer.
    Verdict Judge(const std::string& answer);
    void CountLandedCoin() { ++CollectedCoinCount_; }

    const Quiz& CurrentQuiz() const { return CurrentQuiz_; }
    // 1 to 20 while questions are shown, 21 once the round is over.
    int ShowedQuizCount() const { return ShowedQuizCount_; }
    int CorrectAnswerCount() const { return CorrectAnswerCount_; }
    int CollectedCoinCount() const { return CollectedCoinCount_; }
    // The question's time left as a fraction: 1 when shown, 0 when its 10 seconds are up.
    float CountdownTime() const { return CountdownTime_; }
    const std::vector<int>& ShowdQuestionIdx() const { return ShowdQuestionIdx_; }

private:
    int DrawQuestionIndex() const;

    std::vector<Quiz> bank_;
    Quiz CurrentQuiz_;
    int ShowedQuizCount_ = 0;
    int CorrectAnswerCount_ = 0;
    int CollectedCoinCount_ = 0;
    float CountdownTime_ = 0.0f;
    bool CountDown_ = false;
    std::vector<int> ShowdQuestionIdx_;
};

}  // namespace Tavoro::TebakIlmu
