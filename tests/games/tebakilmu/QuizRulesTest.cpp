/*
 * Tests the quiz rules on their own, without a scene or taps. A question goes through a fixed
 * order of calls: SetBank, StartRound, DrawNextQuestion, StartTimer, RunTimer and finally Judge,
 * which turns the time left into points. The harness supplies the log that SetBank writes to when
 * it leaves out a record.
 */
#include "games/tebakilmu/QuizRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "tests/support/Harness.h"

namespace Tavoro::TebakIlmu {
namespace {

// The questions differ but share their answers, so a test can judge "benar" or "a" without looking
// up which question was drawn.
std::vector<Quiz> Bank(int count) {
    std::vector<Quiz> bank;
    for (int i = 0; i < count; ++i) {
        bank.push_back({"Soal " + std::to_string(i), "benar", {"a", "b", "c"}});
    }
    return bank;
}

class QuizRulesTest : public ::testing::Test {
protected:
    // Draws a whole round and returns the questions shown, in order.
    std::vector<std::string> PlayRound() {
        std::vector<std::string> shown;
        rules.StartRound();
        // The draw after the twentieth question makes RoundOver true, so the loop ends before that
        // draw is recorded.
        for (rules.DrawNextQuestion(); !rules.RoundOver(); rules.DrawNextQuestion()) {
            shown.push_back(rules.CurrentQuiz().Question);
        }
        return shown;
    }

    // Declared before the rules, so the harness is built first and destroyed last.
    Harness h;
    QuizRules rules;
};

TEST_F(QuizRulesTest, AnAnswerScoresByTheTimeLeft) {
    struct Case {
        float secondsTaken;
        const char* answer;
        bool right;
        int points;
    };
    // Points follow from the time left: 4 s leave 0.6 and give 30, 8.3 s leave 0.17 and give 8.5,
    // cut down to 8, and 12 s leave 0, which still earns 8. "Benar" is wrong because upper and
    // lower case count.
    const Case cases[] = {
        {0.0f, "benar", true, 50}, {0.1f, "benar", true, 49}, {4.0f, "benar", true, 30},
        {8.3f, "benar", true, 8},  {12.0f, "benar", true, 8}, {0.0f, "a", false, 0},
        {0.0f, "Benar", false, 0}, {9.0f, "c", false, 0},
    };
    rules.SetBank(Bank(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.secondsTaken) + " s, " + c.answer);
        // A new round for each case resets the count of right answers, so it can be compared with
        // 1 or 0.
        rules.StartRound();
        rules.DrawNextQuestion();
        rules.StartTimer();
        rules.RunTimer(c.secondsTaken);
        const Verdict verdict = rules.Judge(c.answer);
        EXPECT_EQ(verdict.right, c.right);
        EXPECT_EQ(verdict.points, c.points);
        EXPECT_EQ(rules.CorrectAnswerCount(), c.right ? 1 : 0);
    }
}

TEST_F(QuizRulesTest, TheTimerRunsOnlyWhileAQuestionWaitsAndStopsAtZero) {
    rules.SetBank(Bank(1));
    rules.StartRound();
    rules.DrawNextQuestion();
    EXPECT_FALSE(rules.RunTimer(1.0f)) << "no timer before the question gets its time";
    rules.StartTimer();
    EXPECT_TRUE(rules.RunTimer(2.5f));
    EXPECT_FLOAT_EQ(rules.CountdownTime(), 0.75f);
    // The call that reaches zero still returns true, because the timer was running; the next one
    // returns false. 30 s is far more than is left and must not take the time below 0.
    EXPECT_TRUE(rules.RunTimer(30.0f));
    EXPECT_EQ(rules.CountdownTime(), 0.0f);
    EXPECT_FALSE(rules.RunTimer(1.0f));
    // Fills the bar to 1 again, which the answer then freezes.
    rules.StartTimer();
    rules.Judge("benar");
    EXPECT_FALSE(rules.RunTimer(1.0f)) << "an answer stops the timer where it stands";
    EXPECT_EQ(rules.CountdownTime(), 1.0f);
}

TEST_F(QuizRulesTest, ARoundShowsTwentyQuestionsAndDrawsOnceMoreForItsEnd) {
    rules.SetBank(Bank(30));
    const std::vector<std::string> shown = PlayRound();
    EXPECT_EQ(shown.size(), 20u);
    EXPECT_EQ(rules.ShowedQuizCount(), 21);
    EXPECT_EQ(rules.ShowdQuestionIdx().size(), 21u);

    // Makes the coin count non-zero, so that the zero after StartRound proves a reset.
    rules.CountLandedCoin();
    rules.StartRound();
    EXPECT_EQ(rules.ShowedQuizCount(), 0);
    EXPECT_EQ(rules.CollectedCoinCount(), 0);
    EXPECT_TRUE(rules.ShowdQuestionIdx().empty());
    EXPECT_FALSE(rules.RoundOver());
}

TEST_F(QuizRulesTest, ALargeBankRepeatsNoQuestionInARound) {
    rules.SetBank(Bank(100));
    // The rules object is kept for all the seeds, so each StartRound also has to forget the
    // questions of the round before.
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        Random::InitState(seed);
        const std::vector<std::string> shown = PlayRound();
        EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 20u) << "seed " << seed;
    }
}

TEST_F(QuizRulesTest, ABankOfOneQuestionAsksItEveryTime) {
    rules.SetBank(Bank(1));
    EXPECT_EQ(PlayRound(), std::vector<std::string>(20, "Soal 0"));
}

TEST_F(QuizRulesTest, QuestionsWithTooFewWrongAnswersAreLeftOutWithOneLineEach) {
    std::vector<Quiz> bank = Bank(3);
    bank[1].WrongAnswers.pop_back();
    rules.SetBank(bank);
    ASSERT_EQ(rules.Bank().size(), 2u);
    // The remaining questions close up, so "Soal 2" moves to index 1, while the log line names the
    // left-out record by its place in the original bank.
    EXPECT_EQ(rules.Bank()[1].Question, "Soal 2");
    EXPECT_EQ(h.log.Count("Tebak Kata: question 1 (\"Soal 1\") is left out: it has fewer than "
                          "three wrong answers"),
              1);
}

}  // namespace
}  // namespace Tavoro::TebakIlmu
