#include <gtest/gtest.h>

#include <regex>

#include "app/AutoplayDriver.h"
#include "core/GameData.h"
#include "platform/engine/SceneManager.h"
#include "scenes/GameRegistry.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "tests/support/Harness.h"

namespace {

struct QuizEnd {
    int quiz = 0;
    int right = 0;
    int points = 0;
    int score = 0;
    int best = 0;
    int coins = 0;
};

QuizEnd Parse(const std::string& line) {
    static const std::regex pattern(
        R"(tebakilmu quiz (\d+): (\d+) of 20 right, (\d+) points, score (\d+), best (\d+), (\d+) coins)");
    std::smatch m;
    EXPECT_TRUE(std::regex_match(line, m, pattern)) << line;
    if (m.size() < 7) return {};
    return {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]),
            std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[6])};
}

// Plays from the splash, as --autoplay does, until the bot has reported the quiz ends or eight
// minutes have passed; returns its reports.
std::vector<std::string> PlayQuizzes(Harness& harness, std::size_t quizzes) {
    harness.engine.scenes().SetSceneList(BuildSceneList());
    harness.engine.LoadScene(SceneIndex::kStartup);
    AutoplayDriver driver(harness.engine.input(), *GameAtScene(6));
    constexpr int kFrameLimit = 60 * 60 * 8;
    for (int frame = 0; frame < kFrameLimit && driver.reports().size() < quizzes; ++frame) {
        driver.BeforeFrame();
        harness.backend.RunFrame();
    }
    return driver.reports();
}

// From a fresh install the bot goes from the splash through the hub's "Tebak Kata" card into the
// quiz and plays two quizzes with the pointer alone; the saved record must show what it earned.
TEST(WholeQuizTest, TheBotPlaysTwoQuizzesFromTheHubAndTheRecordShowsWhatItEarned) {
    Harness harness(1.0f / 60.0f, 1945);
    const GameEntry* quiz = GameAtScene(6);
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(quiz->caption, "Tebak Kata");
    EXPECT_EQ(quiz->leaderboard, "Tebak Kata");
    const std::vector<std::string> reports = PlayQuizzes(harness, 2);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "TebakIlmu");
    const QuizEnd first = Parse(reports[0]);
    const QuizEnd second = Parse(reports[1]);
    EXPECT_EQ(first.quiz, 1);
    EXPECT_EQ(second.quiz, 2);
    // A person who knows most answers: right most of the time, not always.
    EXPECT_LT(first.right + second.right, 40);
    for (const QuizEnd& end : {first, second}) {
        EXPECT_GE(end.right, 10);
        EXPECT_EQ(end.coins, 2 * end.right);
        // One to six seconds of thought, and the press itself, leave 19 to 45 points.
        EXPECT_GE(end.points, 19 * end.right);
        EXPECT_LE(end.points, 45 * end.right);
    }
    EXPECT_EQ(second.score, first.points + second.points);
    EXPECT_EQ(second.best, second.score);
    harness.ReopenStore();
    auto stored = GameData::Create(false);
    stored->LoadData();
    EXPECT_EQ(stored->TebakKataMainScore, first.points + second.points);
    EXPECT_EQ(stored->TebakKataBestScore, second.score);
    EXPECT_EQ(stored->CoinCount, first.coins + second.coins);
    EXPECT_EQ(harness.gameServices.Reports().back().score, second.best);
    EXPECT_EQ(harness.gameServices.Reports().back().leaderboard, "Tebak Kata");
}

TEST(WholeQuizTest, TheSameSeedPlaysTheSameQuizzesAndAnotherSeedOthers) {
    std::vector<std::vector<std::string>> runs;
    for (unsigned seed : {17u, 17u, 18u}) {
        Harness harness(1.0f / 60.0f, seed);
        runs.push_back(PlayQuizzes(harness, 1));
        ASSERT_EQ(runs.back().size(), 1u);
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_NE(runs[0], runs[2]);
}

}  // namespace
