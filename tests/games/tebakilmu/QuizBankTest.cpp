/*
 * Checks which quiz questions are accepted and how the others are reported. Most tests build JSON
 * text and pass it to ReadQuizText, while the folder tests write files and read them through
 * LoadQuizBank or a loaded scene. Faults have two levels: a bad question is left out with one line
 * and the rest of its file is kept, while a file that is no question list is refused whole. The
 * expected messages are compared word for word, so a change of wording in the reader has to be
 * made here too.
 */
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
                     const std::string& wrong, const std::string& difficulty = "mudah",
                     const std::string& topic = "geografi") {
    // The wrong answers go in as raw JSON, quotes included, so a case can pass too few entries or
    // a bare number. The other values are put between quotes without escaping and must not contain
    // a quote or a backslash.
    return R"({"question": ")" + question + R"(", "correctAnswer": ")" + right +
           R"(", "wrongAnswers": [)" + wrong + R"(], "difficulty": ")" + difficulty +
           R"(", "topic": ")" + topic + R"("})";
}

std::string File(const std::string& questions) {
    return R"({"questions": [)" + questions + "]}";
}

// The valid question that the cases are placed next to. Its right answer, Bandung, shows that it
// was the one kept.
const std::string kGood =
    Question("Ibu kota Jawa Barat?", "Bandung", R"("Bogor", "Bekasi", "Cirebon")");

// The question is the JSON of a single entry, not of a whole file, and the problem is the complete
// line expected for it.
struct LeftOutCase {
    const char* what;
    std::string question;
    const char* problem;
};

TEST(QuizBankTest, AQuestionTheButtonsCannotCarryIsLeftOutAndNamed) {
    // One character over each limit: 41 against 40 here and 151 against 150 for the question. The
    // messages below spell these numbers out, so they change with the constants.
    const std::string longAnswer(kMaxAnswerLength + 1, 'a');
    const std::string longQuestion(kMaxQuestionLength + 1, 'q');
    // The good question comes first, so each faulty one is questions[1]. Questions are counted
    // from 0 in the messages, but wrong answers from 1. The bandung case shows that answers are
    // compared without regard to case.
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
        // Checked with ASSERT because the next lines index into the list, which must not be empty.
        ASSERT_EQ(bank.questions.size(), 1u) << c.what;
        EXPECT_EQ(bank.questions[0].CorrectAnswer, "Bandung");
        ASSERT_FALSE(bank.leftOut.empty()) << c.what;
        EXPECT_EQ(bank.leftOut[0], c.problem) << c.what;
    }
}

TEST(QuizBankTest, WrongAnswersThatReadAlikeOnTheButtonsAreLeftOut) {
    const LoadedQuizBank bank =
        ReadQuizText(File(Question("Soal?", "A", R"("Bogor", "C", "BOGOR")")), "quiz/test.json");
    // Bogor and BOGOR differ only in case. The later of the two is named, as number 3, and the
    // whole question is dropped with it.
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
    // The plain part has 24 characters with its spaces, and 16 accented letters follow: 40
    // characters but 56 bytes. Counted in bytes, the answer would be over the limit of 40 and left
    // out.
    ASSERT_EQ(CharacterCount(answer), 40u);
    const LoadedQuizBank bank =
        ReadQuizText(File(Question("Soal?", answer, R"("B", "C", "D")")), "quiz/test.json");
    EXPECT_TRUE(bank.leftOut.empty());
    EXPECT_EQ(bank.questions.size(), 1u);
}

TEST(QuizBankTest, AQuestionKeepsItsDifficultyAndTopic) {
    // Both values differ from the defaults of the Question helper, so they can only come from the
    // arguments given here.
    const LoadedQuizBank bank =
        ReadQuizText(File(Question("Soal?", "A", R"("B", "C", "D")", "sulit", "kewarganegaraan")),
                     "quiz/test.json");
    ASSERT_EQ(bank.questions.size(), 1u);
    EXPECT_EQ(bank.questions[0].Difficulty, "sulit");
    EXPECT_EQ(bank.questions[0].Topic, "kewarganegaraan");
}

// Each faulty question sits between two good ones; it alone is left out, with one line that
// names every fault it has, and the file's other questions are asked.
TEST(QuizBankTest, AQuestionOfTheWrongShapeCostsOnlyItself) {
    // Nine entries, one more than the eight a list may hold.
    const std::string nineWrong = R"("1", "2", "3", "4", "5", "6", "7", "8", "9")";
    // One over the 1024 that a text may have. It is also over the 150 of a question, yet only the
    // first limit is reported: a question with a fault of shape is not checked against the other
    // rules.
    const std::string hugeText(1025, 'x');
    // Faults of shape name the field and count from 0, so the 7 is wrongAnswers[1], while the rule
    // faults of the last case count from 1. Several faults of one question are joined by
    // semicolons into a single line. Topics are matched with their case, so Sains is unknown
    // although sains is allowed.
    const LeftOutCase cases[] = {
        {"no object", "3", "quiz/test.json: questions[1]: must be an object"},
        {"a missing right answer",
         R"({"question": "Soal?", "wrongAnswers": ["B", "C", "D"], "difficulty": "mudah",
             "topic": "sains"})",
         "quiz/test.json: questions[1]: correctAnswer: is missing"},
        {"a number for a text", Question("Soal?", "A", R"("B", 7, "D")"),
         "quiz/test.json: questions[1]: wrongAnswers[1]: must be a text of 0 to 1024 characters"},
        {"wrong answers that are no list",
         R"({"question": "Soal?", "correctAnswer": "A", "wrongAnswers": "B",
             "difficulty": "mudah", "topic": "sains"})",
         "quiz/test.json: questions[1]: wrongAnswers: must be a list"},
        {"more wrong answers than the list holds", Question("Soal?", "A", nineWrong),
         "quiz/test.json: questions[1]: wrongAnswers: has 9 entries, at most 8 are allowed"},
        {"a text over a kilobyte", Question(hugeText, "A", R"("B", "C", "D")"),
         "quiz/test.json: questions[1]: question: must be a text of 0 to 1024 characters"},
        {"an unknown difficulty", Question("Soal?", "A", R"("B", "C", "D")", "gampang"),
         "quiz/test.json: questions[1]: difficulty: must be one of mudah, sedang, sulit"},
        {"an unknown topic", Question("Soal?", "A", R"("B", "C", "D")", "mudah", "Sains"),
         "quiz/test.json: questions[1]: topic: must be one of sejarah, geografi, budaya, sains, "
         "kewarganegaraan"},
        {"no difficulty and no topic",
         R"({"question": "Soal?", "correctAnswer": "A", "wrongAnswers": ["B", "C", "D"]})",
         "quiz/test.json: questions[1]: difficulty: is missing; topic: is missing"},
        {"several rule faults", Question("", "A", R"("B", "", "b")"),
         "quiz/test.json: questions[1]: the question is empty; wrong answer 2 is empty; wrong "
         "answer 3 repeats another wrong answer"},
    };
    // Stands behind the faulty question to show that reading goes on after it.
    const std::string after = Question("Soal sesudahnya?", "E", R"("F", "G", "H")");
    for (const LeftOutCase& c : cases) {
        const LoadedQuizBank bank =
            ReadQuizText(File(kGood + "," + c.question + "," + after), "quiz/test.json");
        EXPECT_TRUE(bank.refused.empty()) << c.what;
        ASSERT_EQ(bank.questions.size(), 2u) << c.what;
        EXPECT_EQ(bank.questions[0].CorrectAnswer, "Bandung") << c.what;
        EXPECT_EQ(bank.questions[1].CorrectAnswer, "E") << c.what;
        // The whole list is compared, so a second line for the same question would fail too.
        EXPECT_EQ(bank.leftOut, std::vector<std::string>{c.problem}) << c.what;
    }
}

// A question that cannot be read is no question: the same text later in the bank is asked.
TEST(QuizBankTest, AnUnreadableQuestionDoesNotCountAsAsked) {
    // The unknown difficulty x makes this entry unreadable. Its question text is the same as that
    // of the good one behind it.
    const std::string unreadable = Question("Ibu kota Jawa Barat?", "Bandung", R"("Bogor")", "x");
    const LoadedQuizBank bank = ReadQuizText(File(unreadable + "," + kGood), "quiz/test.json");
    ASSERT_EQ(bank.questions.size(), 1u);
    // The single line belongs to the unreadable entry; the good question is not reported as a
    // repeat.
    EXPECT_EQ(bank.leftOut.size(), 1u);
}

TEST(QuizBankTest, WrongAnswersPastTheThirdAreKeptButOnlyTheFirstThreeAreChecked) {
    // The fourth wrong answer repeats the right one and the fifth is empty. Either would be a
    // fault among the first three, but here both pass, and all eight entries stay in the list.
    const LoadedQuizBank bank = ReadQuizText(
        File(Question("Soal?", "A", R"("B", "C", "D", "A", "", "F", "G", "H")")), "quiz/test.json");
    EXPECT_TRUE(bank.leftOut.empty());
    ASSERT_EQ(bank.questions.size(), 1u);
    EXPECT_EQ(bank.questions[0].WrongAnswers.size(), 8u);
}

// Here the text is a whole file, unlike the single question of the cases above.
struct RefusedCase {
    const char* what;
    std::string text;
    const char* problem;
};

TEST(QuizBankTest, AFileThatIsNoQuestionListIsRefusedWhole) {
    std::string tooMany = kGood;
    // One question plus 2000 copies makes 2001, one over the limit. The copies are not reported as
    // repeats, because the file is refused before its questions are looked at one by one.
    for (int i = 0; i < 2000; ++i) tooMany += "," + kGood;
    const RefusedCase cases[] = {
        {"not JSON", "{\"questions\": [", "quiz/test.json: is not valid JSON"},
        {"no object", "[]", "quiz/test.json: must be an object"},
        {"no questions member", "{}", "quiz/test.json: questions: is missing"},
        {"questions that are no list", R"({"questions": {}})",
         "quiz/test.json: questions: must be a list"},
        {"more questions than a file holds", File(tooMany),
         "quiz/test.json: questions: has 2001 entries, at most 2000 are allowed"},
    };
    for (const RefusedCase& c : cases) {
        const LoadedQuizBank bank = ReadQuizText(c.text, "quiz/test.json");
        EXPECT_TRUE(bank.questions.empty()) << c.what;
        ASSERT_EQ(bank.refused.size(), 1u) << c.what;
        EXPECT_EQ(bank.refused[0].problems.front(), c.problem) << c.what;
        EXPECT_TRUE(bank.leftOut.empty()) << c.what;
        // The line about the empty bank comes after those of the refused file, so it is the last.
        EXPECT_EQ(bank.Problems().back(), "quiz: there are no questions to ask");
    }
}

class QuizFolderTest : public QuizSceneTest {
protected:
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything reads it.
        std::ofstream(folder.path() / name) << text;
    }
    TempFolder folder;
};

TEST_F(QuizFolderTest, TheBankIsEveryJsonFileInNameOrderWithRepeatsAcrossFilesLeftOut) {
    // b.json is written before a.json, so the order of writing cannot produce the expected result.
    // By name, a.json comes first and its question is kept, which makes the second one in b.json
    // the repeat.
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
    // Only c.json is refused: notes.txt is passed over without a report, since its name does not
    // end in .json.
    ASSERT_EQ(bank.refused.size(), 1u);
    EXPECT_EQ(bank.refused[0].name, "quiz/c.json");
}

TEST_F(QuizFolderTest, AnEmptyFolderIsAProblem) {
    EXPECT_EQ(LoadQuizBank(folder.path()).Problems(),
              std::vector<std::string>{"quiz: there are no questions to ask"});
}

TEST_F(QuizFolderTest, TheSceneLeavesOutBadQuestionsWithOneLineEachAndAsksTheRest) {
    // The scene looks for its questions in the quiz folder below the content folder, while
    // LoadQuizBank is given the question folder itself.
    std::filesystem::create_directory(folder.path() / "quiz");
    Write("quiz/bank.json", File(kGood + "," + Question("Soal?", "A", R"("A", "C", "D")")));
    Write("quiz/broken.json", "{");
    // The variable has to be set before the load, because the scene reads its questions while it
    // is being built.
    setenv("TAVORO_CONTENT_DIR", folder.path().c_str(), 1);
    h.engine.scenes().SetSceneList({{"TebakIlmu", [] { BuildTebakIlmuScene(); }}});
    ASSERT_TRUE(h.engine.LoadScene(0));
    unsetenv("TAVORO_CONTENT_DIR");
    h.backend.RunFrame();
    // One of the two questions in bank.json survives, and the broken file beside it does not stop
    // the scene from asking it.
    EXPECT_EQ(Manager().Rules().Bank().size(), 1u);
    EXPECT_EQ(Manager().Rules().CurrentQuiz().Question, "Ibu kota Jawa Barat?");
    // A question left out and a file refused are logged in different forms, each exactly once.
    EXPECT_EQ(h.log.Count("Tebak Kata: left out quiz/bank.json: questions[1]: wrong answer 1 "
                          "repeats the right answer"),
              1);
    EXPECT_EQ(h.log.Count("content: refused quiz/broken.json"), 1);
}

TEST_F(QuizFolderTest, TheSceneWithoutAQuestionFolderSaysSoOnScreen) {
    // The folder is still empty, so there is no quiz folder in it. The scene loads all the same
    // and reports the lack in its question text and once in the log.
    setenv("TAVORO_CONTENT_DIR", folder.path().c_str(), 1);
    h.engine.scenes().SetSceneList({{"TebakIlmu", [] { BuildTebakIlmuScene(); }}});
    ASSERT_TRUE(h.engine.LoadScene(0));
    unsetenv("TAVORO_CONTENT_DIR");
    h.backend.RunFrame();
    EXPECT_EQ(TextUnder("InGameMenu", "QuestionText"), QuizView::kNoQuestionsText);
    EXPECT_EQ(h.log.Count("the question bank is empty"), 1);
}

}  // namespace
}  // namespace Tavoro::TebakIlmu
