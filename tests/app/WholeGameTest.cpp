#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "app/AutoplayDriver.h"
#include "core/GameData.h"
#include "games/bakiak/scene/BakiakGame.h"
#include "platform/fakes/SqliteSpaceLimit.h"
#include "platform/storage/PreferencesStore.h"
#include "scenes/GameRegistry.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "tests/support/BakiakReport.h"
#include "tests/support/Harness.h"

namespace {

void PlayTenLevels(std::int64_t roomForTheStore);

// From a fresh install the bot goes from the splash through the hub into Bakiak and plays ten
// levels with the pointer alone; the saved record must then show what it earned, on a disk
// with room to spare and on one so nearly full that the store's log must give its space back
// again and again.
TEST(WholeGameTest, TheBotWinsTheFirstTenLevelsAndTheRecordShowsIt) {
    for (const std::int64_t roomForTheStore : {std::int64_t{-1}, std::int64_t{160 * 1024}}) {
        SCOPED_TRACE(roomForTheStore < 0 ? "plenty of room" : "a nearly full disk");
        PlayTenLevels(roomForTheStore);
    }
}

void PlayTenLevels(std::int64_t roomForTheStore) {
    Harness harness(1.0f / 60.0f, 2024);
    PreferencesStore::CloseMain();
    SqliteSpaceLimit space(harness.data.path(), roomForTheStore);
    harness.ReopenStore();
    harness.engine.scenes().SetSceneList(BuildSceneList());
    harness.engine.LoadScene(SceneIndex::kStartup);
    const GameEntry bakiak = BakiakGame();
    AutoplayDriver bot(harness.engine.input(), bakiak);
    constexpr int kFrameLimit = 60 * 60 * 20;  // twenty minutes of play
    for (int frame = 0; frame < kFrameLimit && bot.reports().size() < 10; ++frame) {
        bot.BeforeFrame();
        harness.backend.RunFrame();
    }
    ASSERT_EQ(bot.reports().size(), 10u);
    int coins = 0;
    BakiakLevelEnd last;
    for (std::size_t i = 0; i < bot.reports().size(); ++i) {
        const std::optional<BakiakLevelEnd> end = ParseBakiakReport(bot.reports()[i]);
        ASSERT_TRUE(end) << bot.reports()[i];
        last = *end;
        EXPECT_EQ(last.level, static_cast<int>(i) + 1);
        EXPECT_TRUE(last.won) << bot.reports()[i];
        coins += last.coins;
    }
    // Pressing "next level" on the tenth win builds level 11, which saves the record.
    for (int frame = 0; frame < 60 && GameData::Main->BakiakLevelIdx < 11; ++frame) {
        bot.BeforeFrame();
        harness.backend.RunFrame();
    }
    harness.ReopenStore();
    GameData stored;
    GameData::Create(true)->LoadData();
    stored = *GameData::Main;
    EXPECT_EQ(stored.BakiakLevelIdx, 11);
    EXPECT_EQ(stored.CoinCount, coins);
    EXPECT_EQ(stored.BakiakBestScore, last.best);
    EXPECT_EQ(stored.BakiakMainScore, last.score);
    EXPECT_GT(last.best, 0);
    EXPECT_TRUE(stored.BakiakTutorial);
    EXPECT_EQ(harness.log.Count("could not"), 0);
    EXPECT_LE(space.used(), roomForTheStore < 0 ? space.used() : roomForTheStore);
}

}  // namespace
