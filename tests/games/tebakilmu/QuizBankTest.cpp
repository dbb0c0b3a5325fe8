#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "games/tebakilmu/QuizRules.h"
#include "games/tebakilmu/scene/QuizBankFile.h"
#include "games/tebakilmu/scene/TebakIlmuScene.h"
#include "platform/engine/GameObject.h"
#include "tests/games/tebakilmu/QuizTestScene.h"
#include "tests/support/TempFolder.h"

namespace Tavoro::TebakIlmu {
namespace {

// One question as a file holds it.
std::string Question(const std::string& question, const std::string& right,
                     const std::string& wrong) {
    return R"({"question": ")" + question + R"(", "correctAnswer": ")" + right +
           R"(", "wrongAnswers": [)" + wrong + "]}";
}

std::string File(const std::string& questions) {
    return R"({"questions": [)" + questions + "]}";
}

const std::string kGood =
    Question("Ibu kota Jawa Barat?", "Bandung", R"("Bogor", "Bekasi", "Cirebon")");

struct LeftOutCase {
    const char* what;
    std::string question;
    const char* problem;
};

TEST(QuizBankTest, AQuestionTheButtonsCannotCarryIsLeftOutAndNamed) {
    const std::string longAnswer(kMaxAnswerLength + 1, 'a');
    const std::string longQuestion(kMaxQuestionLength + 1, 'q');
    const LeftOutCase cases[] = {
        {"two wrong answers", Question("Soal?", "A", R"("B", "C")"),
         "quiz/test.json: questions[1]: it has 2 wrong answers; three are needed"},
        {"a wrong answer repeats the right one",
         Question("Soal?", "Bandung", R"("bandung", "C", "D")"),
         "quiz/test.json: questions[1]: wrong answer 1 repeats the right answer"},
        {"an answer with a blank at its end", Question("Soal?", "A", R"("B", "C", "D ")"),
         "quiz/test.json: questions[1]: wrong answer 3 starts or ends with a blank"},
        {"an answer too long", Question("Soal?", longAnswer, R"("B", "C", "D")"),
         "quiz/test.json: questions[1]: the right answer has 41 characters; at most 40 fit"},
        {"a question too long", Question(longQuestion, "A", R"("B", "C", "D")"),
         "quiz/test.json: questions[1]: the question has 151 characters; at most 150 fit"},
        {"an empty question", Question("", "A", R"("B", "C", "D")"),
         "quiz/test.json: questions[1]: the question is empty"},
        {"an empty wrong answer", Question("Soal?", "A", R"("B", "", "D")"),
         "quiz/test.json: questions[1]: wrong answer 2 is empty"},
        {"a question asked twice", kGood,
         "quiz/test.json: questions[1]: the question is asked earlier in the bank"},
    };
    for (const LeftOutCase& c : cases) {
        const LoadedQuizBank bank = ReadQuizText(File(kGood + "," + c.question), "quiz/test.json");
        EXPECT_TRUE(bank.refused.empty()) << c.what;
        ASSERT_EQ(bank.questions.size(), 1u) << c.what;
        EXPECT_EQ(bank.questions[0].CorrectAnswer, "Bandung");
        ASSERT_FALSE(bank.leftOut.empty()) << c.what;
        EXPECT_EQ(bank.leftOut[0], c.problem) << c.what;
    }
}

TEST(QuizBankTest, WrongAnswersThatReadAlikeOnTheButtonsAreLeftOut) {
    const LoadedQuizBank bank =
        ReadQuizText(File(Question("Soal?", "A", R"("Bogor", "C", "BOGOR")")), "quiz/test.json");
    EXPECT_EQ(bank.leftOut,
              std::vector<std::string>{
                  "quiz/test.json: questions[0]: wrong answer 3 repeats another wrong answer"});
}

TEST(QuizBankTest, AnswersAreCountedInCharactersNotBytes) {
    // 40 letters, some of them two bytes long in UTF-8.
    const std::string answer =
        "Ketuhanan Yang Maha Esa "
        "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
        "\u00e9";
    ASSERT_EQ(CharacterCount(answer), 40u);
    const LoadedQuizBank bank =
        ReadQuizText(File(Question("Soal?", answer, R"("B", "C", "D")")), "quiz/test.json");
    EXPECT_TRUE(bank.leftOut.empty());
    EXPECT_EQ(bank.questions.size(), 1u);
}

struct RefusedCase {
    const char* what;
    std::string text;
    const char* problem;
};

TEST(QuizBankTest, AFileThatIsNoQuestionListIsRefusedWhole) {
    const RefusedCase cases[] = {
        {"not JSON", "{\"questions\": [", "quiz/test.json: is not valid JSON"},
        {"no questions member", "{}", "quiz/test.json: questions: is missing"},
        {"a question that is no object", File("3"),
         "quiz/test.json: questions[0]: must be an object"},
        {"a missing right answer",
         File(R"({"question": "Soal?", "wrongAnswers": ["B", "C", "D"]})"),
         "quiz/test.json: questions[0].correctAnswer: is missing"},
        {"wrong answers that are no list",
         File(R"({"question": "Soal?", "correctAnswer": "A", "wrongAnswers": "B"})"),
         "quiz/test.json: questions[0].wrongAnswers: must be a list"},
    };
    for (const RefusedCase& c : cases) {
        const LoadedQuizBank bank = ReadQuizText(c.text, "quiz/test.json");
        EXPECT_TRUE(bank.questions.empty()) << c.what;
        ASSERT_EQ(bank.refused.size(), 1u) << c.what;
        EXPECT_EQ(bank.refused[0].problems.front(), c.problem) << c.what;
        EXPECT_EQ(bank.Problems().back(), "quiz: there are no questions to ask");
    }
}

class QuizFolderTest : public QuizSceneTest {
protected:
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(folder.path() / name) << text;
    }
    TempFolder folder;
};

TEST_F(QuizFolderTest, TheBankIsEveryJsonFileInNameOrderWithRepeatsAcrossFilesLeftOut) {
    Write("b.json", File(Question("Soal B?", "A", R"("B", "C", "D")") + "," + kGood));
    Write("a.json", File(kGood));
    Write("c.json", "no list");
    Write("notes.txt", "not a question file");
    const LoadedQuizBank bank = LoadQuizBank(folder.path());
    ASSERT_EQ(bank.questions.size(), 2u);
    EXPECT_EQ(bank.questions[0].Question, "Ibu kota Jawa Barat?");
    EXPECT_EQ(bank.questions[1].Question, "Soal B?");
    EXPECT_EQ(bank.leftOut,
              std::vector<std::string>{
                  "quiz/b.json: questions[1]: the question is asked earlier in the bank"});
    ASSERT_EQ(bank.refused.size(), 1u);
    EXPECT_EQ(bank.refused[0].name, "quiz/c.json");
}

TEST_F(QuizFolderTest, AnEmptyFolderIsAProblem) {
    EXPECT_EQ(LoadQuizBank(folder.path()).Problems(),
              std::vector<std::string>{"quiz: there are no questions to ask"});
}

TEST_F(QuizFolderTest, TheSceneLeavesOutBadQuestionsWithOneLineEachAndAsksTheRest) {
    std::filesystem::create_directory(folder.path() / "quiz");
    Write("quiz/bank.json", File(kGood + "," + Question("Soal?", "A", R"("A", "C", "D")")));
    Write("quiz/broken.json", "{");
    setenv("TAVORO_CONTENT_DIR", folder.path().c_str(), 1);
    h.engine.scenes().SetSceneList({{"TebakIlmu", [] { BuildTebakIlmuScene(); }}});
    ASSERT_TRUE(h.engine.LoadScene(0));
    unsetenv("TAVORO_CONTENT_DIR");
    h.backend.RunFrame();
    EXPECT_EQ(Manager().QuizList.size(), 1u);
    EXPECT_EQ(Manager().CurrentQuiz().Question, "Ibu kota Jawa Barat?");
    EXPECT_EQ(h.log.Count("Tebak Kata: left out quiz/bank.json: questions[1]: wrong answer 1 "
                          "repeats the right answer"),
              1);
    EXPECT_EQ(h.log.Count("content: refused quiz/broken.json"), 1);
}

TEST_F(QuizFolderTest, TheSceneWithoutAQuestionFolderSaysSoOnScreen) {
    setenv("TAVORO_CONTENT_DIR", folder.path().c_str(), 1);
    h.engine.scenes().SetSceneList({{"TebakIlmu", [] { BuildTebakIlmuScene(); }}});
    ASSERT_TRUE(h.engine.LoadScene(0));
    unsetenv("TAVORO_CONTENT_DIR");
    h.backend.RunFrame();
    EXPECT_EQ(TextUnder("InGameMenu", "QuestionText"), GameManager::kNoQuestionsText);
    EXPECT_EQ(h.log.Count("the question bank is empty"), 1);
}

}  // namespace
}  // namespace Tavoro::TebakIlmu
