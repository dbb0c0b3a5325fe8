#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "games/tebakilmu/QuizRules.h"
#include "games/tebakilmu/scene/QuizBankFile.h"
#include "games/tebakilmu/scene/QuizLayout.h"
#include "platform/backend/LabelMetrics.h"

namespace Tavoro::TebakIlmu {
namespace {

class ShippedBankTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { bank = new LoadedQuizBank(LoadQuizBank(QuizFolder())); }
    static void TearDownTestSuite() {
        delete bank;
        bank = nullptr;
    }
    static LoadedQuizBank* bank;
};

LoadedQuizBank* ShippedBankTest::bank = nullptr;

TEST_F(ShippedBankTest, HoldsAtLeastTwoHundredSoundQuestions) {
    for (const std::string& problem : bank->Problems()) ADD_FAILURE() << problem;
    EXPECT_GE(bank->questions.size(), 200u);
}

TEST_F(ShippedBankTest, EveryQuestionHasFourDistinctAnswersAndNoQuestionIsAskedTwice) {
    std::set<std::string> questions;
    for (const Quiz& quiz : bank->questions) {
        EXPECT_TRUE(questions.insert(quiz.Question).second) << quiz.Question;
        ASSERT_EQ(quiz.WrongAnswers.size(), 3u) << quiz.Question;
        const std::set<std::string> answers{quiz.CorrectAnswer, quiz.WrongAnswers[0],
                                            quiz.WrongAnswers[1], quiz.WrongAnswers[2]};
        EXPECT_EQ(answers.size(), 4u) << quiz.Question;
        EXPECT_FALSE(answers.contains("")) << quiz.Question;
    }
}

// The window draws a label fontSize x scale pixels high in a box scaled alike; what it draws
// must stay inside the box at every scale a screen may give.
bool Fits(LabelMetrics& metrics, const std::string& text, int fontSize, Vector2 box, float scale) {
    const int pixels = static_cast<int>(std::lround(static_cast<float>(fontSize) * scale));
    const std::optional<Vector2> size =
        metrics.Measure(text, pixels, static_cast<int>(box.x * scale));
    EXPECT_TRUE(size) << "the label font does not open";
    return size && size->x <= box.x * scale && size->y <= box.y * scale;
}

TEST_F(ShippedBankTest, EveryTextFitsItsBoxAtTheScenesFontSizes) {
    LabelMetrics metrics;
    for (float scale : {1.0f, 1.125f, 1.5f, 2.0f, 3.0f}) {
        for (const Quiz& quiz : bank->questions) {
            EXPECT_TRUE(Fits(metrics, quiz.Question, QuizLayout::kQuestionFontSize,
                             QuizLayout::kQuestionBox, scale))
                << quiz.Question << " at scale " << scale;
            const std::vector<std::string> answers{quiz.CorrectAnswer, quiz.WrongAnswers[0],
                                                   quiz.WrongAnswers[1], quiz.WrongAnswers[2]};
            for (const std::string& answer : answers) {
                EXPECT_TRUE(Fits(metrics, answer, QuizLayout::kAnswerFontSize,
                                 QuizLayout::kAnswerLabelBox, scale))
                    << answer << " at scale " << scale;
            }
        }
    }
}

// The length rules leave room for long words: a future question within them fits as well.
TEST_F(ShippedBankTest, TextsAsLongAsTheRulesAllowFitInOrdinaryWords) {
    LabelMetrics metrics;
    std::string question;
    while (CharacterCount(question) + 12 <= kMaxQuestionLength) question += "Kemerdekaan ";
    std::string answer;
    while (CharacterCount(answer) + 8 <= kMaxAnswerLength) answer += "Wawasan ";
    for (float scale : {1.0f, 1.125f, 2.0f, 3.0f}) {
        EXPECT_TRUE(Fits(metrics, question, QuizLayout::kQuestionFontSize, QuizLayout::kQuestionBox,
                         scale));
        EXPECT_TRUE(
            Fits(metrics, answer, QuizLayout::kAnswerFontSize, QuizLayout::kAnswerLabelBox, scale));
    }
}

}  // namespace
}  // namespace Tavoro::TebakIlmu
