/*
 * Holds the level content to the rules of the race from two sides. The shipped set is loaded from
 * disk and has to validate without a problem and get longer and harder in play order. Sets broken
 * on purpose, by editing a loaded copy or by writing small JSON files to a temporary folder, have
 * to be reported with a known fragment of text. The last test points the content folder at a
 * broken set and expects the built-in levels instead.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/balapkarung/scene/BalapKarungLevelData.h"
#include "tests/support/Harness.h"
#include "tests/support/TempFolder.h"

namespace Tavoro::BalapKarung {
namespace {

// Reads the set from disk on each call, so a test may damage its copy without touching another's.
// The streamed front() runs only when the check fails, that is, when the list has an entry.
LevelSet Shipped() {
    const LoadedLevelSet loaded = LoadLevelSet(LevelFolder());
    EXPECT_TRUE(loaded.problems.empty()) << loaded.problems.front();
    return loaded.levels;
}

// Static levels come first and the repeatable ones follow in list order, so comparing neighbours
// needs the two lists joined this way round.
std::vector<LevelData> InPlayOrder(const LevelSet& levels) {
    std::vector<LevelData> order = levels.staticLevels;
    order.insert(order.end(), levels.repeatableLevels.begin(), levels.repeatableLevels.end());
    return order;
}

bool Mentions(const std::vector<std::string>& problems, const std::string& fragment) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& problem) {
        return problem.find(fragment) != std::string::npos;
    });
}

TEST(LevelContentTest, TheShippedLevelsHoldWhatTheRaceReliesOn) {
    const LevelSet levels = Shipped();
    for (const std::string& problem : ValidateLevelSet(levels)) ADD_FAILURE() << problem;
    EXPECT_GE(levels.staticLevels.size(), 5u);
    EXPECT_GE(levels.repeatableLevels.size(), 10u);
    EXPECT_EQ(levels.roadWidth, kRoadWidth);
    EXPECT_TRUE(CheckShippedLevels().empty());
}

// Level after level the course grows longer, its slopes no gentler and its gates and walls no
// fewer; past the first level every course has slopes, gates, walls and coins.
TEST(LevelContentTest, TheShippedLevelsGrowLongerSteeperAndFuller) {
    const std::vector<LevelData> order = InPlayOrder(Shipped());
    // Gates and walls count together: 3 gates and 1 wall may be followed by 2 gates and 2 walls,
    // but not by 2 gates and 1 wall.
    const auto obstacles = [](const LevelData& l) { return l.gates.size() + l.walls.size(); };
    // Starting at 1 gives each level a predecessor and keeps the first, which may be plainer, out
    // of the checks for gates, coins and spectators.
    for (std::size_t i = 1; i < order.size(); ++i) {
        const LevelData& level = order[i];
        const LevelData& before = order[i - 1];
        EXPECT_GT(level.finishZ, before.finishZ) << level.name;
        EXPECT_GE(level.Profile().Steepest(), before.Profile().Steepest()) << level.name;
        EXPECT_GE(obstacles(level), obstacles(before)) << level.name;
        EXPECT_FALSE(level.gates.empty()) << level.name;
        EXPECT_FALSE(level.coins.empty()) << level.name;
        EXPECT_FALSE(level.spectators.empty()) << level.name;
    }
    EXPECT_GE(order.back().Profile().Steepest(), 20.0f);
    EXPECT_GE(order.back().walls.size(), 3u);
    EXPECT_TRUE(order.front().walls.empty());
}

TEST(LevelContentTest, ContentThatBreaksTheRaceIsCaught) {
    struct Case {
        const char* fault;
        std::function<void(LevelSet&)> breakIt;
        const char* reported;
    };
    // The edits index straight into the shipped levels, so those must keep what is touched here: a
    // coin and a spectator in the first static level, two road pieces and two gates in the second,
    // a wall in the third. Content that drops one of them needs its case moved to another level.
    const std::vector<Case> cases = {
        {"no static level", [](LevelSet& s) { s.staticLevels.clear(); }, "no static level"},
        {"one repeatable level", [](LevelSet& s) { s.repeatableLevels.resize(1); },
         "fewer than two repeatable levels"},
        {"a list shorter than saves may know",
         [](LevelSet& s) { s.repeatableLevelsEverShipped = s.repeatableLevels.size() + 1; },
         "saves may point at any of"},
        {"the wrong road width", [](LevelSet& s) { s.roadWidth = 5; }, "wide"},
        {"a slope no one hops up", [](LevelSet& s) { s.staticLevels[1].road[1].rise = 20; },
         "steeper than 30"},
        {"a start on a slope", [](LevelSet& s) { s.staticLevels[0].road[0].rise = 1; },
         "where the racers wait"},
        {"no run-out", [](LevelSet& s) { s.staticLevels[0].finishZ += 10; }, "too soon after"},
        {"a gate on a slope", [](LevelSet& s) { s.staticLevels[1].gates[0].z = 34; },
         "does not stand on flat road"},
        {"two gates in one place",
         [](LevelSet& s) { s.staticLevels[1].gates[1].z = s.staticLevels[1].gates[0].z + 2; },
         "too close"},
        {"a wall wider than the road", [](LevelSet& s) { s.staticLevels[2].walls[0].width = 9; },
         "wider than the road"},
        {"a coin off the road", [](LevelSet& s) { s.staticLevels[0].coins[0].x = 4; },
         "off the road"},
        {"a spectator on the road", [](LevelSet& s) { s.staticLevels[0].spectators[0].x = 1; },
         "not beside the road"},
    };
    // Each case breaks a freshly loaded set, so faults do not pile up. Further problems caused by
    // the same edit are tolerated, as Mentions looks for just one.
    for (const Case& c : cases) {
        LevelSet levels = Shipped();
        c.breakIt(levels);
        EXPECT_TRUE(Mentions(ValidateLevelSet(levels), c.reported)) << c.fault;
    }
}

void Write(const std::filesystem::path& file, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before the loader opens it.
    std::ofstream(file, std::ios::binary) << text;
}

// An index with one good static level and one repeatable level holding the given walls.
LoadedLevelSet LoadWithWalls(const TempFolder& folder, const std::string& walls) {
    // Both levels share this road, so a refusal of the second has to come from its walls.
    const std::string road = R"("road": [{"length": 60}], "finishLine": {"z": 30})";
    Write(folder.path() / "levels.json",
          R"({"roadWidth": 6, "repeatableLevelsEverShipped": 1,
              "staticLevels": ["good.json"], "repeatableLevels": ["walls.json"]})");
    Write(folder.path() / "good.json", "{" + road + "}");
    Write(folder.path() / "walls.json", "{" + road + R"(, "walls": [)" + walls + "]}");
    return LoadLevelSet(folder.path());
}

TEST(LevelContentTest, AWallOfNoBricksOrOfDustIsRefusedWithItsLevel) {
    struct Case {
        const char* fault;
        const char* wall;
        const char* reported;
    };
    // Bricks are counted as columns times rows: 6 / 0.25 = 24 across and 5 / 0.25 = 20 high make
    // 480, although a brick width of 0.25 is itself in range. In the case after it, a height of
    // 0.4 cannot hold one row of 0.5.
    const std::vector<Case> cases = {
        {"a brick far too narrow",
         R"({"z": 10, "width": 3, "height": 1, "brickWidth": 0.0001, "brickHeight": 0.5})",
         "walls.json: walls[0].brickWidth: must be a number from 0.1 to 50"},
        {"far too many bricks",
         R"({"z": 10, "width": 6, "height": 5, "brickWidth": 0.25, "brickHeight": 0.25})",
         "walls.json: walls[0]: needs 480 bricks, more than the 400 a wall may have"},
        {"lower than a brick",
         R"({"z": 10, "width": 6, "height": 0.4, "brickWidth": 1, "brickHeight": 0.5})",
         "walls.json: walls[0]: is narrower or lower than one of its bricks"},
        {"a negative width",
         R"({"z": 10, "width": -3, "height": 1, "brickWidth": 1, "brickHeight": 0.5})",
         "walls.json: walls[0].width: must be a number from 0.5 to 50"},
        {"a height that is text",
         R"({"z": 10, "width": 3, "height": "tall", "brickWidth": 1, "brickHeight": 0.5})",
         "walls.json: walls[0].height: must be a number"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const LoadedLevelSet loaded = LoadWithWalls(folder, c.wall);
        // A bad wall costs only the level that holds it: the static level stays and the repeatable
        // list ends up empty.
        EXPECT_EQ(loaded.levels.staticLevels.size(), 1u) << c.fault;
        EXPECT_TRUE(loaded.levels.repeatableLevels.empty()) << c.fault;
        EXPECT_TRUE(Mentions(loaded.problems, c.reported))
            << c.fault << ": "
            << (loaded.problems.empty() ? "no problem" : loaded.problems.front());
    }
}

// A shipped set with a broken file gives way to the built-in levels, with one log line.
TEST(LevelContentTest, ARefusedSetGivesWayToTheBuiltInLevels) {
    Harness harness;
    TempFolder content;
    const std::filesystem::path folder = content.path() / "levels" / "balapkarung";
    std::filesystem::create_directories(folder);
    Write(folder / "levels.json",
          R"({"roadWidth": 6, "repeatableLevelsEverShipped": 0,
              "staticLevels": ["missing.json"], "repeatableLevels": []})");
    ::setenv("TAVORO_CONTENT_DIR", content.path().c_str(), 1);
    // The environment belongs to the whole process, so the variable is set just around this call
    // and does not reach later tests.
    const LevelSet levels = ShippedOrBuiltInLevels();
    ::unsetenv("TAVORO_CONTENT_DIR");
    EXPECT_EQ(levels.staticLevels.size(), BuiltInLevelSet().staticLevels.size());
    EXPECT_EQ(harness.log.Count("content: refused levels/balapkarung: missing.json"), 1);
    for (const std::string& problem : ValidateLevelSet(BuiltInLevelSet())) ADD_FAILURE() << problem;
    // With at least as many repeatable levels built in, an index stored while playing the shipped
    // list still falls inside the built-in one instead of being replaced by the first level.
    EXPECT_GE(BuiltInLevelSet().repeatableLevels.size(), Shipped().repeatableLevels.size());
}

}  // namespace
}  // namespace Tavoro::BalapKarung
