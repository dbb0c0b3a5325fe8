/*
 * Checks the level files and the code that reads and validates them. The shipped set is loaded
 * from its folder, validated, and measured for growing cost and length; then copies of it are
 * broken one way at a time to see that ValidateLevelSet reports each fault. The reading tests
 * write small folders of their own and check that LoadLevelSet leaves out what it cannot accept
 * and names the file and field. Loading and validating are separate steps, each with its own list
 * of problems.
 */
#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/bakiak/scene/BakiakLevelData.h"
#include "tests/support/TempFolder.h"

namespace Tavoro::Bakiak {
namespace {

LevelSet Shipped() {
    const LoadedLevelSet loaded = LoadLevelSet(LevelFolder());
    // The message after the check is evaluated only on failure, when the list has at least one
    // entry, so front() is valid there.
    EXPECT_TRUE(loaded.problems.empty()) << loaded.problems.front();
    return loaded.levels;
}

// Looks for a fragment, so a case can name the telling part of a message and ignore the rest.
bool Mentions(const std::vector<std::string>& problems, const std::string& fragment) {
    for (const std::string& problem : problems) {
        if (problem.find(fragment) != std::string::npos) return true;
    }
    return false;
}

TEST(LevelContentTest, TheShippedLevelsHoldWhatTheGameReliesOn) {
    const LevelSet levels = Shipped();
    const std::vector<std::string> problems = ValidateLevelSet(levels);
    // Each problem becomes a failure of its own, so one run shows them all.
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
    // These are lower limits, so levels may be added without changing the test, while the road
    // width must match exactly.
    EXPECT_GE(levels.staticLevels.size(), 5u);
    EXPECT_GE(levels.repeatableLevels.size(), 10u);
    EXPECT_EQ(levels.roadWidth, 5.0f);
}

// The people any run must lose: for each row of blocks standing side by side, what the
// cheapest place across the road costs.
int UnavoidableCost(const LevelData& level) {
    std::vector<LevelObstacle> blocks = level.obstacles;
    // Sorting the copy by z puts the blocks of one row next to each other, which the grouping
    // below needs.
    std::sort(blocks.begin(), blocks.end(), [](const auto& a, const auto& b) { return a.z < b.z; });
    int total = 0;
    for (std::size_t first = 0; first < blocks.size();) {
        // The row is measured from its first block, not from the previous one, so a long chain of
        // close blocks does not merge into a single row.
        std::size_t end = first + 1;
        while (end < blocks.size() && blocks[end].z - blocks[first].z < kObstacleDepth) ++end;
        int cheapest = std::numeric_limits<int>::max();
        // Tries places 0.05 apart across a road 5 wide. The small extra on the limit keeps
        // rounding in the repeated additions from dropping the last place.
        for (float x = -2.5f; x <= 2.5f + 1e-4f; x += 0.05f) {
            int cost = 0;
            for (std::size_t i = first; i < end; ++i) {
                const LevelObstacle& o = blocks[i];
                // A block counts when the line's centre is within half the block's width plus 0.5,
                // half of the collider's width of 1. A block 2 wide at x = -1.5 is touched from -3
                // to 0, so standing at x = 1 costs nothing.
                if (std::abs(x - o.x) < o.width / 2 + 0.5f) cost += o.count;
            }
            cheapest = std::min(cheapest, cost);
        }
        // Each row adds its cheapest place on its own, as if the line could always move there in
        // time. A lone block as wide as the road adds its full count; one that can be passed adds
        // 0.
        total += cheapest;
        first = end;
    }
    return total;
}

TEST(LevelContentTest, TheUnavoidableCostsGrowLevelByLevel) {
    const LevelSet levels = Shipped();
    std::vector<LevelData> order = levels.staticLevels;
    // Static levels come first and repeatable ones after, the same order in which their costs and
    // lengths must grow.
    order.insert(order.end(), levels.repeatableLevels.begin(), levels.repeatableLevels.end());
    EXPECT_GE(UnavoidableCost(order.front()), 1);
    for (std::size_t i = 1; i < order.size(); ++i) {
        // Static levels must each cost more than the one before. From the first repeatable level
        // on, which is compared with the last static one, an equal cost is enough.
        if (i < levels.staticLevels.size()) {
            EXPECT_GT(UnavoidableCost(order[i]), UnavoidableCost(order[i - 1])) << order[i].name;
        } else {
            EXPECT_GE(UnavoidableCost(order[i]), UnavoidableCost(order[i - 1])) << order[i].name;
        }
    }
}

TEST(LevelContentTest, TheShippedLevelsGrowLonger) {
    const LevelSet levels = Shipped();
    std::vector<LevelData> order = levels.staticLevels;
    order.insert(order.end(), levels.repeatableLevels.begin(), levels.repeatableLevels.end());
    for (std::size_t i = 1; i < order.size(); ++i) {
        // Reading the finish directly relies on every shipped level having one, which the
        // validation test checks.
        EXPECT_GT(*order[i].finishZ, *order[i - 1].finishZ) << order[i].name;
    }
}

TEST(LevelContentTest, ContentThatBreaksTheGameIsCaught) {
    struct Case {
        const char* fault;
        std::function<void(LevelSet&)> breakIt;
        const char* reported;
    };
    // Each change edits shipped content by index, so the shipped set must keep at least three
    // static levels, and the first of them a waiting person, an obstacle and a tree.
    const std::vector<Case> cases = {
        {"no finish line", [](LevelSet& s) { s.staticLevels[1].finishZ.reset(); },
         "no finish line"},
        {"one repeatable level", [](LevelSet& s) { s.repeatableLevels.resize(1); },
         "fewer than two repeatable levels"},
        {"list shorter than saves may know",
         [](LevelSet& s) { s.repeatableLevelsEverShipped = s.repeatableLevels.size() + 1; },
         "saves may point at any of"},
        {"no static level", [](LevelSet& s) { s.staticLevels.clear(); }, "no static level"},
        {"road too short", [](LevelSet& s) { s.repeatableLevels[0].road[0].length = 20; },
         "the road does not run"},
        {"person off the road", [](LevelSet& s) { s.staticLevels[0].waitingPeople[0].x = 4; },
         "off the road"},
        {"block of no count", [](LevelSet& s) { s.staticLevels[0].obstacles[0].count = 0; },
         "count below 1"},
        {"tree on the road", [](LevelSet& s) { s.staticLevels[0].trees[0].x = 0; },
         "stands on the road"},
        {"wrong road width", [](LevelSet& s) { s.roadWidth = 6; }, "wide"},
        {"no route", [](LevelSet& s) { s.staticLevels[2].route.clear(); }, "no route"},
        {"two blocks a line can touch at once",
         [](LevelSet& s) {
             // These blocks cover -2.5 to -0.5 and 0 to 2, a gap of 0.5 that is narrower than the
             // line. A line centred at x = -0.25 touches both, although they stand half a unit
             // apart in z.
             s.staticLevels[0].obstacles = {{-1.5f, 30, 2, 1}, {1.0f, 30.5f, 2, 1}};
         },
         "pays for both"},
        {"two blocks overlapping side by side",
         [](LevelSet& s) {
             // Here the blocks cover -2 to 0 and -1 to 1, so they overlap at the same z.
             s.staticLevels[0].obstacles = {{-1, 30, 2, 1}, {0, 30, 2, 1}};
         },
         "pays for both"},
    };
    for (const Case& c : cases) {
        // Loaded afresh for each case, so one fault cannot hide or cause the report of another.
        LevelSet levels = Shipped();
        c.breakIt(levels);
        EXPECT_TRUE(Mentions(ValidateLevelSet(levels), c.reported)) << c.fault;
    }
}

void Write(const std::filesystem::path& file, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything loads it. Binary mode writes the bytes unchanged.
    std::ofstream(file, std::ios::binary) << text;
}

// The road runs from -10 to 50, past the finish at 40. Lists such as coins and obstacles are
// absent, so they must be optional.
constexpr const char* kGoodLevel =
    R"({"name": "Good", "road": [{"start": -10, "length": 60}], "finishLine": {"z": 40},
        "route": [{"x": 0, "z": 0}]})";

// An index with one good static level and one repeatable level file holding the given text.
LoadedLevelSet LoadWithRepeatable(const TempFolder& folder, const std::string& text) {
    Write(folder.path() / "levels.json",
          R"({"roadWidth": 5, "repeatableLevelsEverShipped": 1,
              "staticLevels": ["good.json"], "repeatableLevels": ["other.json"]})");
    Write(folder.path() / "good.json", kGoodLevel);
    Write(folder.path() / "other.json", text);
    // The good static level shares the index with the tested file, which lets a test see that a
    // bad neighbour does not take it down.
    return LoadLevelSet(folder.path());
}

// A list of `count` copies of one entry.
std::string Repeated(int count, const std::string& entry) {
    std::string list = "[";
    // The comma goes before every entry but the first, so the list is valid JSON for any count,
    // including 0.
    for (int i = 0; i < count; ++i) list += (i ? "," : "") + entry;
    return list + "]";
}

std::string Coins(int count) {
    return Repeated(count, R"({"x": 0, "z": 1})");
}

TEST(LevelContentTest, ABrokenLevelFileIsLeftOutWholeAndNamed) {
    struct Case {
        const char* fault;
        std::string text;
        const char* reported;
    };
    // The cases range from broken syntax through wrong types to values out of range. 501 coins is
    // one more than the limit of 500, and the far larger lists must give the same kind of message.
    // A count of 3e9 is a valid JSON number but does not fit a 32-bit int, so the range has to be
    // checked before converting.
    const std::vector<Case> cases = {
        {"not JSON", R"({"name": "Broken", "road": [)", "other.json: is not valid JSON"},
        {"not an object", "[1, 2]", "other.json: must be an object"},
        {"a name that is a number", R"({"name": 7})", "other.json: name: must be a text"},
        {"a coordinate that is text", R"({"finishLine": {"z": "far"}})",
         "other.json: finishLine.z: must be a number"},
        {"a missing coordinate", R"({"coins": [{"x": 0}]})", "other.json: coins[0].z: is missing"},
        {"a count beyond any int", R"({"obstacles": [{"x": 0, "z": 5, "count": 3e9}]})",
         "other.json: obstacles[0].count: must be a whole number from 1 to 999"},
        {"a fractional count", R"({"obstacles": [{"x": 0, "z": 5, "count": 2.5}]})",
         "obstacles[0].count: must be a whole number"},
        {"a coordinate far off", R"({"coins": [{"x": 1e30, "z": 1}]})",
         "coins[0].x: must be a number from -100 to 100"},
        {"a list that is no list", R"({"trees": {"x": 1}})", "other.json: trees: must be a list"},
        {"a list too long to be real", "{\"coins\": " + Coins(501) + "}",
         "other.json: coins: has 501 entries, at most 500"},
        {"200,000 coins", "{\"coins\": " + Coins(200'000) + "}",
         "other.json: coins: has 200000 entries, at most 500"},
        {"20,000 obstacles",
         "{\"obstacles\": " + Repeated(20'000, R"({"x": 0, "z": 5, "count": 1})") + "}",
         "other.json: obstacles: has 20000 entries, at most 500"},
        {"nesting too deep", std::string(40, '[') + std::string(40, ']'),
         "other.json: is nested deeper than 32"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so no file from an earlier one is left to be read.
        TempFolder folder;
        const LoadedLevelSet loaded = LoadWithRepeatable(folder, c.text);
        // The file is refused whole: one bad field leaves no partly filled level behind.
        EXPECT_TRUE(loaded.levels.repeatableLevels.empty()) << c.fault;
        ASSERT_EQ(loaded.levels.staticLevels.size(), 1u) << c.fault;
        EXPECT_TRUE(Mentions(loaded.problems, c.reported))
            << c.fault << ": "
            << (loaded.problems.empty() ? "no problem" : loaded.problems.front());
    }
}

std::string MillionNames() {
    std::string names;
    // The first name gets no comma, so the text is valid JSON once the brackets are closed and
    // only its length is at fault.
    for (int i = 0; i < 1000000; ++i) names += i ? ",\"a\"" : "\"a\"";
    return names;
}

TEST(LevelContentTest, ALevelTextReadsAsItsFileWould) {
    // The second argument only names the source: it is what the problems of the bad text below
    // begin with.
    const ContentResult<LevelData> good = ReadLevelText(kGoodLevel, "good.json");
    ASSERT_TRUE(good.value);
    EXPECT_EQ(good.value->name, "Good");
    EXPECT_EQ(good.value->finishZ, 40.0f);
    const ContentResult<LevelData> bad = ReadLevelText(R"({"name": 7})", "bad.json");
    EXPECT_FALSE(bad.value);
    EXPECT_TRUE(Mentions(bad.problems, "bad.json: name: must be a text"));
}

TEST(LevelContentTest, ALevelFileThatIsADeviceIsNotRead) {
    TempFolder folder;
    Write(folder.path() / "levels.json",
          R"({"roadWidth": 5, "repeatableLevelsEverShipped": 1,
              "staticLevels": ["good.json"], "repeatableLevels": ["other.json"]})");
    Write(folder.path() / "good.json", kGoodLevel);
    // /dev/zero never reaches an end, so a loader that simply read the file to its end would not
    // return. The kind of file has to be checked before reading, and through the link.
    std::filesystem::create_symlink("/dev/zero", folder.path() / "other.json");
    const LoadedLevelSet loaded = LoadLevelSet(folder.path());
    EXPECT_EQ(loaded.levels.staticLevels.size(), 1u);
    EXPECT_TRUE(loaded.levels.repeatableLevels.empty());
    EXPECT_TRUE(Mentions(loaded.problems, "other.json: is not a regular file"));
}

TEST(LevelContentTest, ABrokenIndexGivesNoLevels) {
    struct Case {
        const char* fault;
        std::string index;
        const char* reported;
    };
    // Every fault here is in the index itself, so the message starts with levels.json and no level
    // is loaded.
    const std::vector<Case> cases = {
        {"a name that leaves the folder",
         R"({"roadWidth": 5, "repeatableLevelsEverShipped": 0, "staticLevels": ["../good.json"],
             "repeatableLevels": []})",
         "levels.json: staticLevels[0]: must be a file name in the same folder"},
        {"an entry that is no name",
         R"({"roadWidth": 5, "repeatableLevelsEverShipped": 0, "staticLevels": [7],
             "repeatableLevels": []})",
         "levels.json: staticLevels[0]: must be a text"},
        {"a missing list", R"({"roadWidth": 5, "repeatableLevelsEverShipped": 0})",
         "levels.json: staticLevels: is missing"},
        {"a list of a million levels",
         R"({"roadWidth": 5, "repeatableLevelsEverShipped": 0, "repeatableLevels": [],
             "staticLevels": [)" +
             MillionNames() + "]}",
         "levels.json: staticLevels: has 1000000 entries, at most 100"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        // A valid good.json lies in the folder, so a loader that cut "../good.json" down to its
        // last part would find a level and fail the check for an empty list.
        Write(folder.path() / "good.json", kGoodLevel);
        Write(folder.path() / "levels.json", c.index);
        const LoadedLevelSet loaded = LoadLevelSet(folder.path());
        EXPECT_TRUE(loaded.levels.staticLevels.empty()) << c.fault;
        EXPECT_TRUE(Mentions(loaded.problems, c.reported))
            << c.fault << ": "
            << (loaded.problems.empty() ? "no problem" : loaded.problems.front());
    }
}

TEST(LevelContentTest, AMissingIndexGivesNoLevelsAndSaysSo) {
    TempFolder folder;
    // The folder exists but is empty, so the load must return normally with a report.
    const LoadedLevelSet loaded = LoadLevelSet(folder.path());
    EXPECT_TRUE(loaded.levels.staticLevels.empty());
    EXPECT_TRUE(Mentions(loaded.problems, "levels.json: the file is missing"));
}

TEST(LevelContentTest, TheBuiltInLevelsStandInForRefusedOnesAndHoldTheSameChecks) {
    const LevelSet builtIn = BuiltInLevelSet();
    for (const std::string& problem : ValidateLevelSet(builtIn)) ADD_FAILURE() << problem;
    // With at least as many repeatable levels as the shipped set, an index into the shipped list
    // is also within the built-in one.
    EXPECT_GE(builtIn.repeatableLevels.size(), Shipped().repeatableLevels.size());
}

}  // namespace
}  // namespace Tavoro::Bakiak
