#include <fstream>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scenes/bakiak/BakiakLevelData.h"
#include "tests/support/TempFolder.h"

namespace Tavoro::Bakiak {
namespace {

LevelSet Shipped() {
    const LoadedLevelSet loaded = LoadLevelSet(LevelFolder());
    EXPECT_TRUE(loaded.problems.empty()) << loaded.problems.front();
    return loaded.levels;
}

bool Mentions(const std::vector<std::string>& problems, const std::string& fragment) {
    for (const std::string& problem : problems) {
        if (problem.find(fragment) != std::string::npos) return true;
    }
    return false;
}

int TotalCount(const LevelData& level) {
    return std::accumulate(level.obstacles.begin(), level.obstacles.end(), 0,
                           [](int sum, const LevelObstacle& o) { return sum + o.count; });
}

TEST(LevelContentTest, TheShippedLevelsHoldWhatTheGameReliesOn) {
    const LevelSet levels = Shipped();
    const std::vector<std::string> problems = ValidateLevelSet(levels);
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
    EXPECT_GE(levels.staticLevels.size(), 3u);
    EXPECT_GE(levels.repeatableLevels.size(), 5u);
    EXPECT_EQ(levels.roadWidth, 5.0f);
}

TEST(LevelContentTest, TheShippedLevelsGrowLongerAndCostlier) {
    const LevelSet levels = Shipped();
    std::vector<LevelData> order = levels.staticLevels;
    order.insert(order.end(), levels.repeatableLevels.begin(), levels.repeatableLevels.end());
    for (std::size_t i = 1; i < order.size(); ++i) {
        EXPECT_GT(*order[i].finishZ, *order[i - 1].finishZ) << order[i].name;
        EXPECT_GE(TotalCount(order[i]), TotalCount(order[i - 1])) << order[i].name;
    }
}

TEST(LevelContentTest, ContentThatBreaksTheGameIsCaught) {
    struct Case {
        const char* fault;
        std::function<void(LevelSet&)> breakIt;
        const char* reported;
    };
    const std::vector<Case> cases = {
        {"no finish line", [](LevelSet& s) { s.staticLevels[1].finishZ.reset(); },
         "no finish line"},
        {"one repeatable level", [](LevelSet& s) { s.repeatableLevels.resize(1); },
         "fewer than two repeatable levels"},
        {"list shorter than saves may know",
         [](LevelSet& s) { s.repeatableLevelsEverShipped = s.repeatableLevels.size() + 1; },
         "saves may point at any of"},
        {"no static level", [](LevelSet& s) { s.staticLevels.clear(); }, "no static level"},
        {"road too short", [](LevelSet& s) { s.repeatableLevels[0].road.resize(1); },
         "the road does not run"},
        {"person off the road", [](LevelSet& s) { s.staticLevels[0].waitingPeople[0].x = 4; },
         "off the road"},
        {"block of no count", [](LevelSet& s) { s.staticLevels[0].obstacles[0].count = 0; },
         "count below 1"},
        {"tree on the road", [](LevelSet& s) { s.staticLevels[0].trees[0].x = 0; },
         "stands on the road"},
        {"wrong road width", [](LevelSet& s) { s.roadWidth = 6; }, "wide"},
        {"no route", [](LevelSet& s) { s.staticLevels[2].route.clear(); }, "no route"},
    };
    for (const Case& c : cases) {
        LevelSet levels = Shipped();
        c.breakIt(levels);
        EXPECT_TRUE(Mentions(ValidateLevelSet(levels), c.reported)) << c.fault;
    }
}

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

TEST(LevelContentTest, UnreadableFilesAreNamedAndLeftOut) {
    TempFolder folder;
    Write(folder.path() / "levels.json",
          R"({"roadWidth": 5, "repeatableLevelsEverShipped": 2,
              "staticLevels": ["good.json", "missing.json"],
              "repeatableLevels": ["broken.json", "typed.json", 7]})");
    Write(folder.path() / "good.json",
          R"({"name": "Good", "road": [{"start": -10, "length": 60}], "finishLine": {"z": 40},
              "route": [{"x": 0, "z": 0}]})");
    Write(folder.path() / "broken.json", R"({"name": "Broken", "road": [)");
    Write(folder.path() / "typed.json",
          R"({"name": "Typed", "finishLine": {"z": "far"}, "coins": [{"x": 0}]})");
    const LoadedLevelSet loaded = LoadLevelSet(folder.path());
    ASSERT_EQ(loaded.levels.staticLevels.size(), 1u);
    EXPECT_EQ(loaded.levels.staticLevels[0].name, "Good");
    EXPECT_TRUE(Mentions(loaded.problems, "missing.json: cannot be opened"));
    EXPECT_TRUE(Mentions(loaded.problems, "broken.json: not valid JSON"));
    EXPECT_TRUE(Mentions(loaded.problems, "\"z\" is not a number"));
    EXPECT_TRUE(Mentions(loaded.problems, "missing \"z\""));
    EXPECT_TRUE(Mentions(loaded.problems, "entry is no name"));
    // What was read of the typed level has no finish line, and that is caught too.
    EXPECT_TRUE(Mentions(ValidateLevelSet(loaded.levels), "Typed: no finish line"));
}

TEST(LevelContentTest, AMissingIndexGivesNoLevelsAndSaysSo) {
    TempFolder folder;
    const LoadedLevelSet loaded = LoadLevelSet(folder.path());
    EXPECT_TRUE(loaded.levels.staticLevels.empty());
    EXPECT_TRUE(Mentions(loaded.problems, "levels.json: cannot be opened"));
}

}  // namespace
}  // namespace Tavoro::Bakiak
