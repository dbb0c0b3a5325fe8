/*
 * Checks question banks and keeps the state of one round: what was drawn, the time left and the
 * counts. BankFaults reports problems and changes nothing, while SetBank does its own, narrower
 * filtering. In play the order is SetBank, StartRound, then for each question DrawNextQuestion,
 * StartTimer, RunTimer every frame and Judge. Judge reads both the drawn question and the time
 * left, so it belongs after those steps.
 */
#include "games/tebakilmu/QuizRules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "core/RandomPick.h"
#include "platform/engine/Log.h"

namespace Tavoro::TebakIlmu {

namespace {

// Text of blanks alone gives an empty string. For " ab " the first kept index is 1 and the last 2,
// so two characters are copied from index 1.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\n");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\n");
    return text.substr(first, last - first + 1);
}

// The text as a reader compares it: outer blanks gone, ASCII letters in lower case.
std::string Normalised(const std::string& text) {
    std::string out = Trimmed(text);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // the bytes of non-ASCII UTF-8 text can be in a plain char.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// An empty text gets that one fault and no more. Otherwise length and padding are checked
// independently, so one text can get both faults; the length includes the padding.
void CheckText(const std::string& text, const std::string& what, std::size_t maxLength,
               std::size_t index, std::vector<QuizFault>& faults) {
    if (Normalised(text).empty()) {
        faults.push_back({index, what + " is empty"});
        return;
    }
    if (CharacterCount(text) > maxLength) {
        faults.push_back({index, what + " has " + std::to_string(CharacterCount(text)) +
                                     " characters; at most " + std::to_string(maxLength) + " fit"});
    }
    if (Trimmed(text).size() != text.size()) {
        faults.push_back({index, what + " starts or ends with a blank"});
    }
}

void CheckAnswers(const Quiz& quiz, std::size_t index, std::vector<QuizFault>& faults) {
    CheckText(quiz.CorrectAnswer, "the right answer", kMaxAnswerLength, index, faults);
    if (!HasEnoughAnswers(quiz)) {
        faults.push_back({index, "it has " + std::to_string(quiz.WrongAnswers.size()) +
                                     " wrong answers; three are needed"});
        // The loop below reads the first three wrong answers, so a shorter list must stop here.
        return;
    }
    // Holds the normalised answers met so far. With "Jakarta" right and "Bandung", " bandung" and
    // "Medan" wrong, the second wrong answer gets two faults: it starts with a blank, and it
    // repeats another wrong answer.
    std::set<std::string> seen{Normalised(quiz.CorrectAnswer)};
    for (std::size_t i = 0; i < kWrongAnswersShown; ++i) {
        const std::string& wrong = quiz.WrongAnswers[i];
        const std::string what = "wrong answer " + std::to_string(i + 1);
        CheckText(wrong, what, kMaxAnswerLength, index, faults);
        if (Normalised(wrong) == Normalised(quiz.CorrectAnswer)) {
            faults.push_back({index, what + " repeats the right answer"});
        } else if (!seen.insert(Normalised(wrong)).second) {
            faults.push_back({index, what + " repeats another wrong answer"});
        }
    }
}

}  // namespace

bool HasEnoughAnswers(const Quiz& quiz) {
    return quiz.WrongAnswers.size() >= kWrongAnswersShown;
}

// Counts the bytes that are not UTF-8 continuation bytes, those of the form 10xxxxxx. "é" is C3
// A9: C3 is counted and A9 is not, giving 1.
std::size_t CharacterCount(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
    }));
}

std::vector<QuizFault> BankFaults(const std::vector<Quiz>& bank) {
    std::vector<QuizFault> faults;
    std::set<std::string> questions;
    for (std::size_t i = 0; i < bank.size(); ++i) {
        const Quiz& quiz = bank[i];
        CheckText(quiz.Question, "the question", kMaxQuestionLength, i, faults);
        // Empty questions stay out of the set, so several of them are reported as empty and not
        // also as repeats.
        if (!Normalised(quiz.Question).empty() &&
            !questions.insert(Normalised(quiz.Question)).second) {
            faults.push_back({i, "the question is asked earlier in the bank"});
        }
        CheckAnswers(quiz, i, faults);
    }
    return faults;
}

// The product is cut, not rounded: 0.73 of the time left gives 36.5 and so 36 points. At 0.1 the
// product is 5, which the clamp lifts to 8.
int QuizRules::PointsFor(float countdownTime) {
    const int points = static_cast<int>(std::trunc(countdownTime * static_cast<float>(kMaxPoints)));
    return std::clamp(points, kMinPoints, kMaxPoints);
}

// Positions close up over the questions left out: if question 1 of 0 to 2 is dropped, old question
// 2 becomes bank_[1]. The log names the position in the given list, while drawn indices refer to
// bank_.
void QuizRules::SetBank(std::vector<Quiz> bank) {
    bank_.clear();
    for (std::size_t i = 0; i < bank.size(); ++i) {
        if (HasEnoughAnswers(bank[i])) {
            bank_.push_back(std::move(bank[i]));
            continue;
        }
        Log::Info("Tebak Kata: question " + std::to_string(i) + " (\"" + bank[i].Question +
                  "\") is left out: it has fewer than three wrong answers");
    }
}

void QuizRules::StartRound() {
    ShowdQuestionIdx_.clear();
    ShowedQuizCount_ = 0;
    CollectedCoinCount_ = 0;
    CorrectAnswerCount_ = 0;
}

void QuizRules::DrawNextQuestion() {
    const int index = DrawQuestionIndex();
    CurrentQuiz_ = bank_[static_cast<std::size_t>(index)];
    ShowdQuestionIdx_.push_back(index);
    ++ShowedQuizCount_;
}

// A question not drawn yet in this round, as far as kMaxDraws draws reach; the last draw is
// taken even when it repeats.
int QuizRules::DrawQuestionIndex() const {
    const int count = static_cast<int>(bank_.size());
    int index = RandomPickIndex(count);
    // The first draw is made above, so counting from 1 allows 11 in all. The limit matters when
    // the bank has no unseen question left: with one question, each draw after the first would
    // repeat for ever.
    for (int draw = 1; draw < kMaxDraws; ++draw) {
        const bool shown = std::find(ShowdQuestionIdx_.begin(), ShowdQuestionIdx_.end(), index) !=
                           ShowdQuestionIdx_.end();
        if (!shown) break;
        index = RandomPickIndex(count);
    }
    return index;
}

void QuizRules::StartTimer() {
    CountDown_ = true;
    CountdownTime_ = 1.0f;
}

bool QuizRules::RunTimer(float seconds) {
    if (!(CountdownTime_ > 0.0f) || !CountDown_) return false;
    // The step that reaches 0 still returns true, so the caller gets to show the empty bar; the
    // next call returns false. A frame of 0.02 seconds takes off 0.002.
    CountdownTime_ = std::max(CountdownTime_ - seconds / kQuestionSeconds, 0.0f);
    return true;
}

// The comparison is exact, so letter case and blanks count. Call it once per question, since each
// right verdict raises the count. Half the time left earns 25 points.
Verdict QuizRules::Judge(const std::string& answer) {
    Verdict verdict;
    verdict.right = answer == CurrentQuiz_.CorrectAnswer;
    if (verdict.right) {
        verdict.points = PointsFor(CountdownTime_);
        ++CorrectAnswerCount_;
    }
    StopTimer();
    return verdict;
}

}  // namespace Tavoro::TebakIlmu
