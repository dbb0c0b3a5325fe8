#pragma once

#include <cstdint>
#include <string>

#include "core/AutoplayBot.h"

namespace Tavoro::TebakIlmu {

class GameManager;

// Plays the quiz the way a person would, through the pointer alone: it reads the question and
// the four answers, thinks for one to six seconds, and presses the answer it believes right,
// which is the right one four times in five. On the end screen it looks a moment and presses
// "Main lagi". Each quiz end is written to the log as one line. Its choices come from a
// generator of its own seeded once from the run's random generator, so a run with the same
// seed plays the same.
class TebakIlmuBot : public AutoplayBot {
public:
    static constexpr float kShortestThought = 1.0f;
    static constexpr float kLongestThought = 6.0f;
    static constexpr int kRightInFive = 4;
    static constexpr float kEndScreenLook = 4.0f;

    explicit TebakIlmuBot(InputState& pointer);

    void BeforeFrame() override;
    // A quiz has no failure: every quiz that reaches its end screen counts as won.
    int levelsWon() const override { return quizzes_; }
    int levelsLost() const override { return 0; }

private:
    void OnQuestion(const GameManager& manager);
    void PressChosenAnswer(const GameManager& manager);
    void OnEndScreen(const GameManager& manager);
    void ReportQuizEnd(const GameManager& manager);
    // A whole number in [0, count) from the bot's own generator.
    int Draw(int count);

    std::uint32_t state_;
    int question_ = 0;
    double answerAt_ = 0.0;
    bool chooseRight_ = true;
    int wrongPick_ = 0;
    bool answered_ = false;
    bool endReported_ = false;
    double restartAt_ = 0.0;
    int scoreAtStart_ = 0;
    int quizzes_ = 0;
};

}  // namespace Tavoro::TebakIlmu
