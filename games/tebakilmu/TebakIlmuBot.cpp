/*
 * Once per frame the bot looks at what the quiz shows and takes one path: it resumes a paused
 * game, handles the end screen, or deals with the open question. The first sight of a question
 * fixes the thinking time and the choice of answer in fields; later frames only wait for the
 * deadline and then press. The end screen works the same way, with a report first and a restart
 * after a delay. Waits are measured in unscaled time.
 */
#include "games/tebakilmu/TebakIlmuBot.h"

#include <limits>
#include <vector>

#include "games/tebakilmu/GameManager.h"
#include "games/tebakilmu/TebakIlmuRecord.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Tavoro::TebakIlmu {

namespace {

bool Shown(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}

// The answer a button shows, or "" when it shows none.
std::string LabelOf(const Ref<Button>& button) {
    if (!button || !button->gameObject()->activeInHierarchy()) return "";
    const Text* label = button->GetComponentInChildren<Text>(true);
    return label && label->enabled() ? label->text() : "";
}

}  // namespace

TebakIlmuBot::TebakIlmuBot(InputState& pointer)
    : AutoplayBot(pointer),
      state_(static_cast<std::uint32_t>(Random::Range(1, std::numeric_limits<int>::max()))) {}

int TebakIlmuBot::Draw(int count) {
    // A 32-bit xorshift: small, and the same on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<int>(state_ % static_cast<std::uint32_t>(count));
}

void TebakIlmuBot::BeforeFrame() {
    const GameManager* manager = FindObjectOfType<GameManager>();
    if (!manager) return;
    if (manager->Paused()) {
        TapButton("ResumeButton");
        return;
    }
    if (Shown(manager->View.EndMenu)) {
        OnEndScreen(*manager);
        return;
    }
    // Reached only with no pause and no end screen, so the next end screen is reported afresh,
    // while a pause over an end screen does not cause a second report.
    endReported_ = false;
    if (manager->Answering() || manager->Rules().ShowedQuizCount() < 1) return;
    OnQuestion(*manager);
}

// A new question gets its thinking time and the choice of answer; when the time is up the
// answer is pressed, once.
void TebakIlmuBot::OnQuestion(const GameManager& manager) {
    if (manager.Rules().ShowedQuizCount() != question_) {
        question_ = manager.Rules().ShowedQuizCount();
        // Taken at the first question, so the report can give the points of this quiz out of a
        // score that runs on from quiz to quiz.
        if (question_ == 1) scoreAtStart_ = TebakIlmuRecord::Shared().MainScore();
        // Draw(1001) gives 0 to 1000, so both ends can occur; a draw of 500 gives 1 + 5 * 0.5 =
        // 3.5 seconds.
        const float thought = kShortestThought + (kLongestThought - kShortestThought) *
                                                     static_cast<float>(Draw(1001)) / 1000.0f;
        answerAt_ = Time::unscaledTimeAsDouble() + thought;
        // Draw(5) gives 0 to 4, and four of those five values lie below kRightInFive.
        chooseRight_ = Draw(5) < kRightInFive;
        // Drawn even when the right answer is chosen, so a question always uses three draws and
        // the later ones do not depend on this choice.
        wrongPick_ = Draw(3);
        answered_ = false;
    }
    if (answered_ || Time::unscaledTimeAsDouble() < answerAt_) return;
    PressChosenAnswer(manager);
    answered_ = true;
}

// Finds the right button by its shown text, not by its place. With no wrong answer on show the
// right one is pressed after all, and with no target nothing is tapped.
void TebakIlmuBot::PressChosenAnswer(const GameManager& manager) {
    const std::string& right = manager.Rules().CurrentQuiz().CorrectAnswer;
    std::vector<const Button*> wrong;
    const Button* target = nullptr;
    for (const Ref<Button>& button : manager.View.AnswerButtons) {
        const std::string label = LabelOf(button);
        if (label.empty()) continue;
        if (label == right) {
            target = button.Get();
        } else {
            wrong.push_back(button.Get());
        }
    }
    if (!chooseRight_ && !wrong.empty()) {
        // The remainder keeps the pick in range when fewer than three wrong answers show: with
        // two, a pick of 2 becomes 0.
        target = wrong[static_cast<std::size_t>(wrongPick_) % wrong.size()];
    }
    if (target) TapButton(target->gameObject()->name());
}

void TebakIlmuBot::OnEndScreen(const GameManager& manager) {
    if (!endReported_) {
        ReportQuizEnd(manager);
        endReported_ = true;
        restartAt_ = Time::unscaledTimeAsDouble() + kEndScreenLook;
        return;
    }
    // Zero means the restart has been pressed, so a screen that stays up for more frames gets no
    // second tap.
    if (restartAt_ > 0.0 && Time::unscaledTimeAsDouble() >= restartAt_) {
        restartAt_ = 0.0;
        TapButton("RestartButton");
    }
}

void TebakIlmuBot::ReportQuizEnd(const GameManager& manager) {
    ++quizzes_;
    const TebakIlmuRecord record = TebakIlmuRecord::Shared();
    const int right = manager.Rules().CorrectAnswerCount();
    Report("tebakilmu quiz " + std::to_string(quizzes_) + ": " + std::to_string(right) + " of " +
           std::to_string(QuizRules::kQuestionsPerQuiz) + " right, " +
           std::to_string(record.MainScore() - scoreAtStart_) + " points, score " +
           std::to_string(record.MainScore()) + ", best " + std::to_string(record.BestScore()) +
           ", " +
           std::to_string(manager.Rules().CollectedCoinCount() * GameManager::kCoinsPerFlight) +
           " coins");
}

}  // namespace Tavoro::TebakIlmu
