/*
 * Runs the whole app without a window on screen time of a sixtieth of a second a frame, from the
 * hub to the end of six matches. The driver acts before each frame and adds a line to its reports
 * when a match ends. Those lines are parsed and checked against a running tally of wins, match
 * length and best hits, and the tally is then compared with the record read back from the store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "app/AutoplayDriver.h"
#include "core/GameData.h"
#include "platform/engine/Screen.h"
#include "scenes/GameRegistry.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "tests/support/Harness.h"

namespace {

struct MatchEnd {
    int match = 0;
    bool won = false;
    int hits = 0;
    int bestOpponent = 0;
    int nextMatch = 0;
    int best = 0;
};

// Group 0 is the whole line and the six captures follow, hence seven. A line that does not match
// fails the test but does not stop it, and gives a MatchEnd of zeros.
MatchEnd Parse(const std::string& line) {
    static const std::regex pattern(
        R"(jarumbotol match (\d+): (won|lost), (\d+) hits, best opponent (\d+) hits, next match (\d+) s, best (\d+))");
    std::smatch m;
    EXPECT_TRUE(std::regex_match(line, m, pattern)) << line;
    if (m.size() < 7) return {};
    return {std::stoi(m[1]), m[2] == "won",   std::stoi(m[3]),
            std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[6])};
}

// From a fresh install the bot goes from the hub into Paku Botol, as a person would, and plays
// six matches with the pointer alone; the saved record must then show what its wins earned.
TEST(WholeMatchTest, FromTheHubTheBotWinsMostOfSixMatchesAndTheRecordShowsIt) {
    Harness harness(1.0f / 60.0f, 2024);
    harness.engine.scenes().SetSceneList(BuildSceneList());
    harness.engine.LoadScene(SceneIndex::kHub);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    const GameEntry* game = GameAtScene(5);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->caption, "Paku Botol");
    AutoplayDriver bot(harness.engine.input(), *game);
    constexpr int kFrameLimit = 60 * 60 * 8;  // eight minutes of play
    // Ends at the sixth report or after 60 * 60 * 8 = 28800 frames, so a bot that gets stuck fails
    // the count below instead of hanging the run.
    for (int frame = 0; frame < kFrameLimit && bot.reports().size() < 6; ++frame) {
        bot.BeforeFrame();
        harness.backend.RunFrame();
    }
    ASSERT_EQ(bot.reports().size(), 6u);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
    int wins = 0;
    int bestHits = 0;
    // Mirrors the rule for the next match: 30 s at first, 5 s more for each win, never above 60.
    // Four wins give 50 and six give exactly 60; a lost match leaves the length as it was.
    int length = 30;
    for (std::size_t i = 0; i < bot.reports().size(); ++i) {
        const MatchEnd end = Parse(bot.reports()[i]);
        EXPECT_EQ(end.match, static_cast<int>(i) + 1);
        // Equal hits count as a win, the same rule as for the player in a single match.
        EXPECT_EQ(end.won, end.hits >= end.bestOpponent) << bot.reports()[i];
        if (end.won) {
            ++wins;
            length = std::min(60, length + 5);
        }
        EXPECT_EQ(end.nextMatch, length);
        bestHits = std::max(bestHits, end.hits);
        EXPECT_EQ(end.best, bestHits);
    }
    EXPECT_GE(wins, 4);
    EXPECT_EQ(bot.levelsWon(), wins);
    // The store is opened anew and read into a fresh GameData, so the values below are those that
    // were saved.
    harness.ReopenStore();
    auto stored = GameData::Create(false);
    stored->LoadData();
    EXPECT_EQ(stored->JarumBotolDuration, static_cast<float>(length));
    EXPECT_EQ(stored->JarumBotolBestScore, bestHits);
    EXPECT_GT(bestHits, 0);
}

}  // namespace
