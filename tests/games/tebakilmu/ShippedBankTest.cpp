#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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
    // Runs once before the first test of the suite, so the files are not loaded again for each
    // test.
    static void SetUpTestSuite() { bank = new LoadedQuizBank(LoadQuizBank(QuizFolder())); }
    static void TearDownTestSuite() {
        delete bank;
        bank = nullptr;
    }
    static LoadedQuizBank* bank;
};

LoadedQuizBank* ShippedBankTest::bank = nullptr;

TEST_F(ShippedBankTest, HoldsAtLeastFiveHundredSoundQuestions) {
    for (const std::string& problem : bank->Problems()) ADD_FAILURE() << problem;
    EXPECT_GE(bank->questions.size(), 500u);
}

// The share of the bank, in percent, of the questions that match.
template <class Match>
double SharePercent(const std::vector<Quiz>& bank, Match match) {
    const auto count = std::count_if(bank.begin(), bank.end(), match);
    return 100.0 * static_cast<double>(count) / static_cast<double>(bank.size());
}

// A quiz of 20 draws mostly easy questions with a few hard ones, over every topic alike.
TEST_F(ShippedBankTest, TheMixOfTopicsAndDifficultiesKeepsItsShares) {
    ASSERT_FALSE(bank->questions.empty());
    for (std::string_view topic : kTopics) {
        const double share =
            SharePercent(bank->questions, [&](const Quiz& quiz) { return quiz.Topic == topic; });
        EXPECT_GT(share, 10.0) << topic;
        EXPECT_LE(share, 25.0) << topic;
    }
    struct Share {
        std::string_view difficulty;
        double low;
        double high;
    };
    for (const Share& wanted :
         {Share{"mudah", 55.0, 65.0}, Share{"sedang", 25.0, 35.0}, Share{"sulit", 5.0, 15.0}}) {
        const double share = SharePercent(bank->questions, [&](const Quiz& quiz) {
            return quiz.Difficulty == wanted.difficulty;
        });
        EXPECT_GE(share, wanted.low) << wanted.difficulty;
        EXPECT_LE(share, wanted.high) << wanted.difficulty;
    }
}

// The words of a text in lower case: letters, digits, apostrophes and inner hyphens ("paru-paru"),
// with every byte beyond ASCII counted as a letter.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words(1);
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || byte >= 0x80 || c == '\'' || c == '-') {
            words.back() += static_cast<char>(std::tolower(byte));
        } else if (!words.back().empty()) {
            words.emplace_back();
        }
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

// Whether the words of phrase stand one after another in text.
bool ContainsWords(const std::string& text, const std::string& phrase) {
    const std::vector<std::string> haystack = Words(text);
    const std::vector<std::string> needle = Words(phrase);
    return !needle.empty() && std::search(haystack.begin(), haystack.end(), needle.begin(),
                                          needle.end()) != haystack.end();
}

TEST(ShippedBankWordsTest, AnAnswerIsFoundOnlyAsWholeWords) {
    EXPECT_TRUE(ContainsWords("Dalam lomba balap karung, peserta ...", "Karung"));
    EXPECT_TRUE(ContainsWords("Tahap setelah ulat (kepompong)?", "kepompong"));
    EXPECT_TRUE(ContainsWords("Organ pemompa darah: paru-paru?", "Paru-paru"));
    EXPECT_FALSE(ContainsWords("Kota Balikpapan terletak di ...", "Bali"));
    EXPECT_FALSE(ContainsWords("Organ pemompa darah: paru-paru?", "Paru"));
    EXPECT_FALSE(ContainsWords("Tari Saman berasal dari ...", "Banda Aceh"));
}

// A question that names its own answer asks nothing, and a right answer much longer than every
// wrong one gives itself away.
TEST_F(ShippedBankTest, NoQuestionGivesAwayItsAnswer) {
    constexpr std::size_t kLongerBy = 5;
    for (const Quiz& quiz : bank->questions) {
        EXPECT_FALSE(ContainsWords(quiz.Question, quiz.CorrectAnswer))
            << quiz.Question << " names " << quiz.CorrectAnswer;
        std::size_t longestWrong = 0;
        for (const std::string& wrong : quiz.WrongAnswers) {
            longestWrong = std::max(longestWrong, CharacterCount(wrong));
        }
        EXPECT_LT(CharacterCount(quiz.CorrectAnswer), longestWrong + kLongerBy)
            << quiz.Question << " -> " << quiz.CorrectAnswer;
    }
}

// The bank spells a name one way throughout, as the dictionary does: "Sumatra".
TEST_F(ShippedBankTest, SumatraIsSpelledOneWay) {
    for (const Quiz& quiz : bank->questions) {
        std::vector<std::string> texts{quiz.Question, quiz.CorrectAnswer};
        texts.insert(texts.end(), quiz.WrongAnswers.begin(), quiz.WrongAnswers.end());
        for (const std::string& text : texts) EXPECT_FALSE(ContainsWords(text, "Sumatera")) << text;
    }
}

// Capitals are the easiest questions to write; a bank full of them would be a geography drill.
TEST_F(ShippedBankTest, AtMostSixteenQuestionsAskAboutACapital) {
    const auto capitals =
        std::count_if(bank->questions.begin(), bank->questions.end(),
                      [](const Quiz& quiz) { return ContainsWords(quiz.Question, "ibu kota"); });
    EXPECT_LE(capitals, 16);
}

TEST_F(ShippedBankTest, EveryQuestionHasFourDistinctAnswersAndNoQuestionIsAskedTwice) {
    std::set<std::string> questions;
    for (const Quiz& quiz : bank->questions) {
        EXPECT_TRUE(questions.insert(quiz.Question).second) << quiz.Question;
        // This has to stop the test, since the next lines index three wrong answers.
        ASSERT_EQ(quiz.WrongAnswers.size(), 3u) << quiz.Question;
        const std::set<std::string> answers{quiz.CorrectAnswer, quiz.WrongAnswers[0],
                                            quiz.WrongAnswers[1], quiz.WrongAnswers[2]};
        // A set drops repeats, so two equal answers would leave fewer than four. An empty text
        // would still count as one, hence the check after it.
        EXPECT_EQ(answers.size(), 4u) << quiz.Question;
        EXPECT_FALSE(answers.contains("")) << quiz.Question;
    }
}

// The window draws a label fontSize x scale pixels high in a box scaled alike; what it draws
// must stay inside the box at every scale a screen may give.
bool Fits(LabelMetrics& metrics, const std::string& text, int fontSize, Vector2 box, float scale) {
    // Rounding can make the text grow more than its box: size 30 at scale 1.125 is 33.75 and gets
    // drawn 34 high. The wrap width is cut instead, so lines never wrap wider than the box.
    const int pixels = static_cast<int>(std::lround(static_cast<float>(fontSize) * scale));
    const std::optional<Vector2> size =
        metrics.Measure(text, pixels, static_cast<int>(box.x * scale));
    EXPECT_TRUE(size) << "the label font does not open";
    // Without a size the result is false, so the caller fails too and the empty optional is not
    // read.
    return size && size->x <= box.x * scale && size->y <= box.y * scale;
}

TEST_F(ShippedBankTest, EveryTextFitsItsBoxAtTheScenesFontSizes) {
    LabelMetrics metrics;
    // The broken scales matter as well as the whole ones, since that is where rounding the font
    // size can push a text out of its box.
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
    // Each word is 12 characters with its blank, so the text ends up at most 11 short of the
    // limit.
    std::string question;
    while (CharacterCount(question) + 12 <= kMaxQuestionLength) question += "Kemerdekaan ";
    // Here a word with its blank is 8 characters, leaving at most 7 unused.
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
