/*
 * Plays quizzes through the loaded scene to check which questions are drawn and how their answers
 * are laid out on the buttons. Most tests load a bank of a chosen size, answer until the quiz is
 * over and look at the questions or button places collected on the way. The remaining ones check
 * records with too many or too few wrong answers, and an empty bank.
 */
#include <algorithm>
#include <set>

#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "tests/games/tebakilmu/QuizTestScene.h"

namespace Tavoro::TebakIlmu {
namespace {

class QuizDrawTest : public QuizSceneTest {
protected:
    // The questions of a whole quiz, in the order shown.
    std::vector<std::string> PlayQuestions() {
        // Each question is read before it is answered, since answering moves on to the next. The
        // count passes kQuestionsPerQuiz with the draw that ends the quiz, so that draw is not
        // collected. Wrong answers keep score and coins out of the way.
        std::vector<std::string> shown;
        while (Manager().Rules().ShowedQuizCount() <= QuizRules::kQuestionsPerQuiz) {
            shown.push_back(Manager().Rules().CurrentQuiz().Question);
            AnswerAndWait(false);
        }
        return shown;
    }
};

TEST_F(QuizDrawTest, ABankOfOneQuestionShowsItTwentyTimes) {
    Load(NumberedBank(1));
    const std::vector<std::string> shown = PlayQuestions();
    EXPECT_EQ(shown, std::vector<std::string>(20, "Soal 0"));
    // The draw made in place of a 21st question, which shows the end screen, counts too.
    EXPECT_EQ(Manager().Rules().ShowdQuestionIdx(), std::vector<int>(21, 0));
    EXPECT_TRUE(Shown("EndMenu"));
}

TEST_F(QuizDrawTest, ALargeBankRepeatsNoQuestionEarlyInAQuiz) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        // Fixed seeds make the draws repeatable, and the seed is set before Load because the first
        // question is drawn there.
        Random::InitState(seed);
        Load(NumberedBank(40));
        const std::vector<std::string> shown = PlayQuestions();
        const std::set<std::string> firstTen(shown.begin(), shown.begin() + 10);
        EXPECT_EQ(firstTen.size(), 10u) << "seed " << seed;
        EXPECT_EQ(Manager().Rules().ShowdQuestionIdx().size(), 21u);
    }
}

TEST_F(QuizDrawTest, ABankOfTwentyGivesEveryDrawElevenChancesToFindAFreshQuestion) {
    Load(NumberedBank(20));
    const std::vector<std::string> shown = PlayQuestions();
    // With 11 draws per question only the last few, when most of the bank is used, may
    // repeat; the first half never does.
    const std::set<std::string> firstHalf(shown.begin(), shown.begin() + 10);
    EXPECT_EQ(firstHalf.size(), 10u);
    const std::set<std::string> all(shown.begin(), shown.end());
    // The bound is well below 20 because late repeats are expected: with 19 of 20 questions used,
    // eleven uniform draws would all miss the last one with a chance of (19/20)^11, about 0.57.
    EXPECT_GE(all.size(), 15u);
}

TEST_F(QuizDrawTest, ABankSmallerThanAQuizMustRepeatAndShowsEveryQuestion) {
    Load(NumberedBank(3));
    const std::vector<std::string> shown = PlayQuestions();
    EXPECT_EQ(shown.size(), 20u);
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 3u);
}

TEST_F(QuizDrawTest, ARecordWithMoreThanThreeWrongAnswersShowsTheFirstThree) {
    Load({Quiz{"Soal", "Benar", {"Satu", "Dua", "Tiga", "Empat", "Lima"}}});
    std::multiset<std::string> labels;
    for (int i = 0; i < 4; ++i) labels.insert(LabelOf(i));
    // A multiset ignores which button holds which text but would still notice a text shown twice.
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(labels, (std::multiset<std::string>{"Benar", "Satu", "Dua", "Tiga"}));
}

TEST_F(QuizDrawTest, TheRightAnswerIsAlwaysOnButtonZeroWhosePlaceOnScreenChanges) {
    Load(NumberedBank(30));
    std::set<int> places;
    for (int question = 0; question < 20; ++question) {
        EXPECT_EQ(LabelOf(0), Manager().Rules().CurrentQuiz().CorrectAnswer);
        // The button's index and its place are separate things: button 0 keeps the right answer
        // while its sibling index, the place in the column, changes between questions.
        places.insert(AnswerButton(0).transform()->GetSiblingIndex());
        AnswerAndWait(false);
    }
    EXPECT_GT(places.size(), 1u);
}

TEST_F(QuizDrawTest, TheButtonsStandInTheirParentsChildOrderTopToBottom) {
    Load(NumberedBank(30));
    Transform* column = FindAnywhere("AnswerButtons");
    for (int question = 0; question < 5; ++question) {
        // Comparing each child with the one before it covers the whole column in three steps.
        // Screen y grows upwards here, so the earlier child has the larger y.
        for (int place = 1; place < 4; ++place) {
            const Vector2 above = ScreenCentreOf(column->GetChild(place - 1)->gameObject()->name());
            const Vector2 below = ScreenCentreOf(column->GetChild(place)->gameObject()->name());
            EXPECT_GT(above.y, below.y);
            EXPECT_EQ(above.x, below.x);
        }
        AnswerAndWait(true);
    }
}

TEST_F(QuizDrawTest, AQuestionWithoutThreeWrongAnswersIsLeftOutWithOneLogLine) {
    Load({Quiz{"Pendek", "Benar", {"Salah"}}, Quiz{"Lengkap", "Benar", {"A", "B", "C"}}});
    EXPECT_EQ(Manager().Rules().Bank().size(), 1u);
    EXPECT_EQ(Manager().Rules().CurrentQuiz().Question, "Lengkap");
    EXPECT_EQ(h.log.Count("is left out"), 1);
    EXPECT_TRUE(h.log.Contains("Pendek"));
}

TEST_F(QuizDrawTest, AnEmptyBankShowsAMessageAndNoAnswers) {
    Load({});
    EXPECT_EQ(TextUnder("InGameMenu", "QuestionText"), QuizView::kNoQuestionsText);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(AnswerButton(i).gameObject()->activeSelf());
    EXPECT_EQ(h.log.Count("the question bank is empty"), 1);
    // Twelve seconds outlast the ten-second timer, so a timer running without a question would
    // have had time to do something.
    RunSeconds(12.0f);
    EXPECT_FALSE(Shown("EndMenu"));
    EXPECT_EQ(Data().TebakKataMainScore, 0);
}

}  // namespace
}  // namespace Tavoro::TebakIlmu
