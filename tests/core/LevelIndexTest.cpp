/*
 * Checks that LoadLevelFolder reuses levels it has already parsed, yet notices files that were
 * changed, removed or broken since. Each test loads a temporary folder holding an index and two
 * level files, and most then rewrite or remove a file before loading again. The reader passed to
 * the loader counts its calls in parses_, so a count that stands still between loads shows that
 * the levels were reused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/LevelIndex.h"
#include "tests/support/TempFolder.h"

namespace {

// The smallest level type these tests need. Its road width equals the roadWidth of 5 given in the
// index files below.
struct CoinLevel {
    static constexpr float kRoadWidth = 5.0f;
    std::string name;
    int coins = 0;
};

void Write(const std::filesystem::path& file, const std::string& text) {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before a following load reads it.
    std::ofstream(file, std::ios::trunc) << text;
}

std::string Level(int coins) {
    return R"({"coins": )" + std::to_string(coins) + "}";
}

// A level folder as a runner keeps it: an index and two levels.
class LevelFolderTest : public testing::Test {
protected:
    LevelFolderTest() {
        Write(folder_.path() / "levels.json",
              R"({"roadWidth": 5, "repeatableLevelsEverShipped": 0,
                  "staticLevels": ["one.json"], "repeatableLevels": ["two.json"]})");
        // The coin counts differ, so a count tells which file a level came from.
        Write(folder_.path() / "one.json", Level(1));
        Write(folder_.path() / "two.json", Level(2));
    }

    // Loads the folder as a scene does, counting the level files it parses.
    LoadedLevelSet<CoinLevel> Load() {
        return LoadLevelFolder<CoinLevel>(folder_.path(), 10.0f,
                                          [this](const ContentNode& root, const std::string& name) {
                                              // Runs only for a file that is really parsed.
                                              // Integer(0, 9) sets the range that the broken level
                                              // further down oversteps.
                                              ++parses_;
                                              return CoinLevel{name, root["coins"].Integer(0, 9)};
                                          });
    }

    TempFolder folder_;
    int parses_ = 0;
};

TEST_F(LevelFolderTest, ASecondLoadReusesTheLevelsReadByTheFirst) {
    const LoadedLevelSet<CoinLevel> first = Load();
    const LoadedLevelSet<CoinLevel> second = Load();
    // Both parses belong to the first load; the second adds none.
    EXPECT_EQ(parses_, 2);
    ASSERT_EQ(second.levels.staticLevels.size(), 1u);
    ASSERT_EQ(second.levels.repeatableLevels.size(), 1u);
    EXPECT_EQ(second.levels.staticLevels.front().name, "one.json");
    EXPECT_EQ(second.levels.repeatableLevels.front().coins, 2);
    EXPECT_TRUE(second.problems.empty());
}

TEST_F(LevelFolderTest, ALevelChangedBetweenLoadsIsReadAgain) {
    Load();
    // The new text is exactly as long as the old one, so the file's size alone would not give the
    // change away.
    Write(folder_.path() / "two.json", Level(7));
    const LoadedLevelSet<CoinLevel> changed = Load();
    // Two parses for the first load and one more for two.json; one.json is reused.
    EXPECT_EQ(parses_, 3);
    ASSERT_EQ(changed.levels.repeatableLevels.size(), 1u);
    EXPECT_EQ(changed.levels.repeatableLevels.front().coins, 7);
    EXPECT_EQ(changed.levels.staticLevels.front().coins, 1);
}

TEST_F(LevelFolderTest, AnIndexChangedBetweenLoadsNamesItsOwnLevels) {
    Load();
    // The new index moves two.json to the static levels and also names it among the repeatable
    // ones.
    Write(folder_.path() / "levels.json",
          R"({"roadWidth": 5, "repeatableLevelsEverShipped": 0,
              "staticLevels": ["two.json"], "repeatableLevels": ["one.json", "two.json"]})");
    const LoadedLevelSet<CoinLevel> changed = Load();
    // Neither level file changed, so the count stays at 2: reuse goes by the file, not by its
    // place in the index.
    EXPECT_EQ(parses_, 2);
    ASSERT_EQ(changed.levels.staticLevels.size(), 1u);
    EXPECT_EQ(changed.levels.staticLevels.front().coins, 2);
    EXPECT_EQ(changed.levels.repeatableLevels.size(), 2u);
}

// A level that cannot be read any more is reported on every load, as a level that never could.
TEST_F(LevelFolderTest, ALevelGoneOrBrokenBetweenLoadsIsReportedOnEveryLoad) {
    Load();
    std::filesystem::remove(folder_.path() / "two.json");
    // The second turn shows that the problem is reported again and not only when it is first
    // found.
    for (int load = 0; load < 2; ++load) {
        const LoadedLevelSet<CoinLevel> gone = Load();
        EXPECT_TRUE(gone.levels.repeatableLevels.empty());
        EXPECT_EQ(gone.problems, std::vector<std::string>{"two.json: the file is missing"});
    }
    // The file is readable again, but 12 is above the reader's limit of 9, so the level is left
    // out and the message names the field.
    Write(folder_.path() / "two.json", Level(12));
    for (int load = 0; load < 2; ++load) {
        const LoadedLevelSet<CoinLevel> broken = Load();
        EXPECT_TRUE(broken.levels.repeatableLevels.empty());
        EXPECT_EQ(broken.problems,
                  std::vector<std::string>{"two.json: coins: must be a whole number from 0 to 9"});
    }
}

}  // namespace
