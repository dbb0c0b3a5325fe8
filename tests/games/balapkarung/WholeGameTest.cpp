/*
 * Runs the whole engine with a bot at the controls, frame by frame. One test reads the bot's race
 * reports and compares their totals with the record loaded back from the store; the other plays
 * the same seeded race twice and compares hashes of the world. The ads service is installed before
 * the first scene loads and taken out at the end, because it points to a local object.
 */
#include <cstdint>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "app/AutoplayDriver.h"
#include "core/GameData.h"
#include "games/balapkarung/scene/BalapKarungGame.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Service.h"
#include "platform/engine/WorldHash.h"
#include "platform/fakes/FakeAds.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "tests/support/Harness.h"

namespace {

struct LevelEnd {
    int level = 0;
    bool won = false;
    int coins = 0;
    int score = 0;
    int best = 0;
};

LevelEnd Parse(const std::string& line) {
    static const std::regex pattern(
        R"(balapkarung level (\d+): (won|lost), (1st|2nd|gave up), (\d+) coins, score (\d+), best (\d+))");
    std::smatch m;
    EXPECT_TRUE(std::regex_match(line, m, pattern)) << line;
    // A full match has seven entries, the whole line and six groups. After a mismatch the list is
    // empty, so a default result is returned instead of converting missing numbers. The place,
    // group 3, is checked by the pattern but not kept.
    if (m.size() < 7) return {};
    return {std::stoi(m[1]), m[2] == "won", std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[6])};
}

// From a fresh install the bot goes from the splash through the hub into Balap Karung and
// races ten levels with the pointer alone; the saved record must then show what it earned.
TEST(WholeGameTest, TheBotWinsTheFirstTenRacesAndTheRecordShowsIt) {
    Harness harness(1.0f / 60.0f, 2024);
    FakeAds ads;
    Service<AdsService>::Install(&ads);
    harness.engine.scenes().SetSceneList(BuildSceneList());
    harness.engine.LoadScene(SceneIndex::kStartup);
    const GameEntry game = BalapKarungGame();
    AutoplayDriver bot(harness.engine.input(), game);
    // 60 frames x 60 seconds x 15 = 54,000 frames, so a bot that gets stuck ends the loop and
    // fails the count below.
    constexpr int kFrameLimit = 60 * 60 * 15;  // a quarter of an hour of play
    for (int frame = 0; frame < kFrameLimit && bot.reports().size() < 10; ++frame) {
        // Runs before the frame so that the bot's input is there for that same frame.
        bot.BeforeFrame();
        harness.backend.RunFrame();
    }
    ASSERT_EQ(bot.reports().size(), 10u);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, game.sceneIndex);
    int coins = 0;
    int score = 0;
    LevelEnd last;
    for (std::size_t i = 0; i < bot.reports().size(); ++i) {
        last = Parse(bot.reports()[i]);
        EXPECT_EQ(last.level, static_cast<int>(i) + 1);
        EXPECT_TRUE(last.won) << bot.reports()[i];
        // The score is a running total over wins, so each report has to exceed the one before;
        // coins are per race and are summed here.
        EXPECT_GT(last.score, score) << bot.reports()[i];
        score = last.score;
        coins += last.coins;
    }
    // Pressing "Next level" on the tenth win builds level 11, which saves the record.
    for (int frame = 0; frame < 60 && GameData::Main->BalapKarungLevelIdx < 11; ++frame) {
        bot.BeforeFrame();
        harness.backend.RunFrame();
    }
    // Reopening the store and loading into a new GameData makes the checks below read what was
    // saved, not what is still in memory.
    harness.ReopenStore();
    GameData::Create(true)->LoadData();
    const GameData stored = *GameData::Main;
    EXPECT_EQ(stored.BalapKarungLevelIdx, 11);
    EXPECT_EQ(stored.CoinCount, coins);
    EXPECT_GT(coins, 10);
    EXPECT_EQ(stored.BalapKarungMainScore, last.score);
    EXPECT_EQ(stored.BalapKarungBestScore, last.best);
    // With no loss to reset it, the running score is also the best.
    EXPECT_EQ(last.best, last.score);
    EXPECT_TRUE(stored.BalapKarungTutorial);
    EXPECT_EQ(harness.gameServices.Reports().back().leaderboard, "Balap Karung");
    Service<AdsService>::Install(nullptr);
}

// The same seed and frames give the same race, brick by brick.
std::uint64_t RaceAndHash() {
    Harness harness(1.0f / 60.0f, 11);
    FakeAds ads;
    Service<AdsService>::Install(&ads);
    harness.engine.scenes().SetSceneList(BuildSceneList());
    const GameEntry game = BalapKarungGame();
    harness.engine.LoadScene(game.sceneIndex);
    AutoplayDriver bot(harness.engine.input(), game);
    // 2,400 frames, or 40 seconds at this frame time; a fixed count makes both runs stop at the
    // same step.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        bot.BeforeFrame();
        harness.backend.RunFrame();
    }
    const std::uint64_t hash = HashWorldTransforms();
    Service<AdsService>::Install(nullptr);
    return hash;
}

TEST(WholeGameTest, TheSameRaceTwiceEndsInTheSameWorld) {
    // Each call builds its own harness with the same seed, so state carried over from the first
    // run would also show as a different hash.
    const std::uint64_t first = RaceAndHash();
    EXPECT_EQ(RaceAndHash(), first);
}

}  // namespace
