#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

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
#include "tests/support/SmallDisk.h"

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

// The bot's ten levels on a small disk of their own (a tmpfs) that another program keeps full,
// taking every byte the moment it is freed: each level's saves land all the same, and the record
// read back at the end holds what the bot earned.
std::string PlayTenLevelsOnAFullDisk(const std::filesystem::path& disk) {
    Harness harness(1.0f / 60.0f, 2024);
    PreferencesStore::OpenMain(disk);
    harness.engine.scenes().SetSceneList(BuildSceneList());
    harness.engine.LoadScene(SceneIndex::kStartup);
    const GameEntry bakiak = BakiakGame();
    AutoplayDriver bot(harness.engine.input(), bakiak);
    const auto play = [&](const std::function<bool()>& done) {
        for (int frame = 0; frame < 60 * 60 * 20 && !done(); ++frame) {
            bot.BeforeFrame();
            harness.backend.RunFrame();
        }
    };
    // The store exists once the first level is built; from then on the disk stays full.
    play([] { return PreferencesStore::Main().HasKey(GameData::kStoreKey); });
    DiskHog hog(disk);
    hog.WaitUntilFull();
    play([&] { return bot.reports().size() >= 10; });
    play([] { return GameData::Main->BakiakLevelIdx >= 11; });
    int coins = 0;
    for (const std::string& report : bot.reports()) {
        const std::optional<BakiakLevelEnd> end = ParseBakiakReport(report);
        if (!end || !end->won) return "not won: " + report;
        coins += end->coins;
    }
    const bool told = GameData::TakeUnsavedNotice();
    PreferencesStore::OpenMain(disk);
    GameData::Create(true)->LoadData();
    const GameData& stored = *GameData::Main;
    PreferencesStore::CloseMain();
    return std::to_string(bot.reports().size()) + " levels won; stored level " +
           std::to_string(stored.BakiakLevelIdx) +
           (stored.CoinCount == coins ? ", every coin" : ", coins missing") +
           (told ? ", the player told of a failed save" : "") + ", " +
           std::to_string(harness.log.Count("could not")) + " lines of failure";
}

TEST(WholeGameTest, TheBotsLevelsAreAllKeptOnADiskAnotherProgramKeepsFull) {
    const std::string result = RunOnSmallDisk(4 * 1024 * 1024, PlayTenLevelsOnAFullDisk);
    if (result.starts_with(kNoSmallDisk)) GTEST_SKIP() << result;
    EXPECT_EQ(result, "10 levels won; stored level 11, every coin, 0 lines of failure");
}

}  // namespace
