/*
 * Plays whole quizzes and checks what the end screen shows and what the end sets off: the level
 * bar, coins, saved record, leaderboard reports and interstitials. FinishQuiz takes a function
 * from the question's number, counted from 1, to whether it is answered rightly, so each test
 * picks its own pattern. Tests that go on to another quiz tap RestartButton first, because
 * FinishQuiz does nothing while the old quiz is still over.
 */
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "services/AdManager.h"
#include "tests/games/tebakilmu/QuizTestScene.h"

namespace Tavoro::TebakIlmu {
namespace {

class QuizEndTest : public QuizSceneTest {};

struct EndCase {
    int right;
    const char* answerText;
};

TEST_F(QuizEndTest, TheEndScreenCountsTheRightAnswersWithTheBlankOnTheLargerCounts) {
    // The cases pin the change of format between 8 and 9: from 9 on, the text starts with a blank.
    const EndCase cases[] = {{0, "0 / 20"}, {8, "8 / 20"}, {9, " 9 / 20"}, {20, " 20 / 20"}};
    for (const EndCase& c : cases) {
        Load(NumberedBank(40));
        // The first c.right questions are answered rightly: with 8, questions 1 to 8 are right and
        // 9 to 20 wrong, which gives the texts 8 and 12.
        FinishQuiz([&](int n) { return n <= c.right; });
        ASSERT_TRUE(Shown("EndMenu")) << c.right;
        EXPECT_FALSE(Shown("InGameMenu"));
        EXPECT_EQ(TextUnder("EndMenu", "EndAnswerText"), c.answerText);
        EXPECT_EQ(TextUnder("EndMenu", "EndCorrectAnswerText"), std::to_string(c.right));
        EXPECT_EQ(TextUnder("EndMenu", "EndWrongAnswerText"), std::to_string(20 - c.right));
        EXPECT_EQ(TextUnder("EndMenu", "EndCoinText"), std::to_string(c.right));
    }
}

TEST_F(QuizEndTest, TwentyRightAnswersFillTheBarInThreeSecondsAndGainFortyCoins) {
    StoreRecord([](GameData& d) { d.CoinCount = 3; });
    Load(NumberedBank(40));
    FinishQuiz([](int) { return true; });
    ASSERT_TRUE(Shown("EndMenu"));
    EXPECT_EQ(Manager().View.EndLevelBar->fillAmount(), 0.0f);
    RunSeconds(1.5f);
    EXPECT_NEAR(Manager().View.EndLevelBar->fillAmount(), 0.5f, 0.03f);
    // Together with the first 1.5 s this makes 3.1 s, a little over the three seconds the bar
    // needs, so the full value can be compared exactly.
    RunSeconds(1.6f);
    EXPECT_EQ(Manager().View.EndLevelBar->fillAmount(), 1.0f);
    // Each landed coin is worth two: 3 + 20 * 2 = 43.
    EXPECT_EQ(Data().CoinCount, 43);
    EXPECT_EQ(StoredRecord().CoinCount, 43);
    EXPECT_EQ(TextUnder("CoinIcon", "CoinLabel"), "43");
    EXPECT_EQ(SoundsPlayed("Win"), 1);
}

TEST_F(QuizEndTest, NoRightAnswerLeavesTheBarEmptyAndGainsNoCoins) {
    Load(NumberedBank(40));
    FinishQuiz([](int) { return false; });
    RunSeconds(3.5f);
    EXPECT_EQ(Manager().View.EndLevelBar->fillAmount(), 0.0f);
    EXPECT_EQ(Data().CoinCount, 0);
    EXPECT_EQ(TextUnder("EndMenu", "EndScoreText"), "0");
}

TEST_F(QuizEndTest, TheLastRightAnswersCoinLandsBeforeTheEndScreenAndIsCounted) {
    Load(NumberedBank(40));
    // Only question 20 is right, the latest moment a coin can start. Its flight takes one second
    // and the feedback one and a half, so it lands before the end screen reads the count.
    FinishQuiz([](int n) { return n == 20; });
    EXPECT_TRUE(Manager().CoinCollects().empty());
    EXPECT_EQ(Manager().Rules().CollectedCoinCount(), 1);
    EXPECT_EQ(TextUnder("EndMenu", "EndCoinText"), "1");
    // The end screen counts one landed coin, while the record gains its worth of two.
    EXPECT_EQ(StoredRecord().CoinCount, 2);
}

TEST_F(QuizEndTest, ThePausedEndBarWaitsWhileCoinsStillLand) {
    Load(NumberedBank(40));
    FinishQuiz([](int) { return true; });
    Manager().Pause();
    RunSeconds(3.5f);
    EXPECT_EQ(Manager().View.EndLevelBar->fillAmount(), 0.0f);
    Manager().Resume();
    RunSeconds(3.1f);
    EXPECT_EQ(Manager().View.EndLevelBar->fillAmount(), 1.0f);
}

TEST_F(QuizEndTest, TheLeaderboardGetsTheBestScoreWhichIsTheRunningTotalOfAllQuizzes) {
    StoreRecord([](GameData& d) {
        d.TebakKataMainScore = 1000;
        d.TebakKataBestScore = 1000;
    });
    Load(NumberedBank(40));
    // Ten even-numbered questions are right, each worth at least 8 points, so the total rises to
    // 1080 or more and becomes the new best.
    FinishQuiz([](int n) { return n % 2 == 0; });
    const int first = Data().TebakKataMainScore;
    EXPECT_GT(first, 1000);
    EXPECT_EQ(TextUnder("EndMenu", "EndScoreText"), std::to_string(first));
    EXPECT_EQ(TextUnder("EndMenu", "EndBestScoreText"), std::to_string(first));
    Tap("RestartButton");
    EXPECT_FALSE(Shown("EndMenu"));
    EXPECT_EQ(TextUnder("InGameMenu", "QuestionCount"), " 1 / 20");
    FinishQuiz([](int n) { return n % 2 == 1; });
    const int second = Data().TebakKataMainScore;
    EXPECT_GT(second, first);
    // One report for each finished quiz, carrying the running total and not the points of that
    // quiz alone.
    EXPECT_EQ(h.gameServices.Reports(), (std::vector<FakeGameServices::Report>{
                                            {first, "Tebak Kata"}, {second, "Tebak Kata"}}));
    EXPECT_EQ(StoredRecord().TebakKataBestScore, second);
    EXPECT_EQ(StoredRecord().TebakKataMainScore, second);
}

TEST_F(QuizEndTest, EveryQuizEndAsksForAnInterstitial) {
    ads.SetInterstitialReady(true);
    Load(NumberedBank(40));
    int shows = 0;
    for (int quiz = 0; quiz < 3; ++quiz) {
        // The counter is read before each quiz and not assumed. From 2 an ad is shown and it goes
        // back to 1; otherwise it rises by one. A start at 0 runs 0, 1, 2, 1 with one show; a
        // start at 2 runs 2, 1, 2, 1 with two.
        const int counter = QelManager::AdManager::InterstitialCounter();
        FinishQuiz([](int) { return false; });
        if (counter == 2) ++shows;
        EXPECT_EQ(QelManager::AdManager::InterstitialCounter(), counter == 2 ? 1 : counter + 1);
        Tap("RestartButton");
    }
    EXPECT_EQ(ads.InterstitialShows(), shows);
}

}  // namespace
}  // namespace Tavoro::TebakIlmu
