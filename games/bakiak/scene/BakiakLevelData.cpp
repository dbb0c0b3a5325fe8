/*
 * Reads Bakiak levels from content files, checks whole sets for what would make them unplayable,
 * and makes a plain set in code to fall back on. LoadLevelSet and ReadLevelText both read through
 * ReadLevel, which limits values one by one; how values relate, such as a coin lying before the
 * finish, is left to ValidateLevelSet. The validators change nothing and append to one shared list
 * of problems, so a single pass can report several. ShippedOrBuiltInLevels ties loading,
 * validation and the built-in set together.
 */
#include "games/bakiak/scene/BakiakLevelData.h"

#include <algorithm>
#include <cmath>

#include "core/LevelIndex.h"
#include "games/bakiak/Player.h"
#include "platform/storage/ContentFolder.h"
#include "platform/storage/ContentReader.h"

namespace Tavoro::Bakiak {

namespace {

// The most repeatable levels a released version has had; the built-in set holds as many, so a
// stored last level points into it too.
constexpr int kRepeatableLevelsEverShipped = 10;
// Also the step at which the built-in repeatable levels begin, so their lengths carry on from the
// static ones.
constexpr int kBuiltInStaticLevels = 5;

// No real level comes near these; a file beyond them is refused before it can stall the game.
constexpr std::size_t kMaxRoadPieces = 100;
// Applies to each list separately: 500 coins and 500 trees may stand in the same level.
constexpr std::size_t kMaxSpotsPerKind = 500;
constexpr float kFarthestZ = 10000.0f;
constexpr float kWidestX = 100.0f;
constexpr int kMostPeoplePerBlock = 999;

LevelSpot ReadSpot(const ContentNode& node) {
    if (!node.RequireObject()) return {};
    LevelSpot spot;
    spot.x = node["x"].Number(-kWidestX, kWidestX);
    spot.z = node["z"].Number(-kFarthestZ, kFarthestZ);
    spot.facing = node["facing"].OptionalNumber(-360.0f, 360.0f).value_or(0.0f);
    return spot;
}

// Shares ReadSpot for the position; a facing in the file is read there but not carried into the
// obstacle.
LevelObstacle ReadObstacle(const ContentNode& node) {
    const LevelSpot spot = ReadSpot(node);
    LevelObstacle obstacle{.x = spot.x, .z = spot.z};
    // The fallback is the struct's own default, so that width is written down in one place only.
    obstacle.width = node["width"].OptionalNumber(0.1f, kWidestX).value_or(obstacle.width);
    obstacle.count = node["count"].Integer(1, kMostPeoplePerBlock, 1);
    return obstacle;
}

// A length of 0 is within the range here; ValidateRoad is what reports it.
LevelRoadPiece ReadRoadPiece(const ContentNode& node) {
    if (!node.RequireObject()) return {};
    return {.start = node["start"].Number(-kFarthestZ, kFarthestZ),
            .length = node["length"].Number(0.0f, kFarthestZ)};
}

std::vector<LevelSpot> ReadSpots(const ContentNode& node) {
    return node.OptionalList<LevelSpot>(kMaxSpotsPerKind, ReadSpot);
}

LevelData ReadLevel(const ContentNode& root, const std::string& fileName) {
    LevelData level;
    if (!root.RequireObject()) return level;
    level.name = root["name"].OptionalText(1, 64).value_or(fileName);
    level.road = root["road"].OptionalList<LevelRoadPiece>(kMaxRoadPieces, ReadRoadPiece);
    // Without a finishLine, finishZ stays empty, which ValidateLevel reports, instead of passing
    // for a finish at 0.
    if (const ContentNode finish = root["finishLine"]; finish.Present() && finish.RequireObject()) {
        level.finishZ = finish["z"].Number(-kFarthestZ, kFarthestZ);
    }
    level.waitingPeople = ReadSpots(root["waitingPeople"]);
    level.obstacles = root["obstacles"].OptionalList<LevelObstacle>(kMaxSpotsPerKind, ReadObstacle);
    level.coins = ReadSpots(root["coins"]);
    level.spectators = ReadSpots(root["spectators"]);
    level.trees = ReadSpots(root["trees"]);
    level.route = ReadSpots(root["route"]);
    return level;
}

// The small tolerance keeps rounding from pushing something exactly on the edge off the road. The
// edge itself counts as road, for the things that must be on it and for those that must not.
bool OnRoad(float x, float halfWidth) {
    return std::abs(x) <= halfWidth + 1e-4f;
}

// The road must run unbroken from behind the start to beyond the finish line.
void ValidateRoad(const LevelData& level, float finishZ, std::vector<std::string>& problems) {
    // Sorted as a copy, so pieces may be listed in any order and the level keeps its own.
    std::vector<LevelRoadPiece> pieces = level.road;
    std::sort(pieces.begin(), pieces.end(),
              [](const auto& a, const auto& b) { return a.start < b.start; });
    // The farthest z covered without a gap, counted from the start at 0. Pieces -10 to 30, 30 to
    // 70 and 80 to 120 bring it to 70; the third starts beyond that and ends the loop, so a finish
    // at 100 is reported.
    float reach = 0.0f;
    for (const LevelRoadPiece& piece : pieces) {
        if (piece.length <= 0.0f) {
            problems.push_back(level.name + ": a road piece has no length");
            continue;
        }
        if (piece.start > reach + 1e-4f) break;
        // The maximum matters when a short piece lies inside a longer one: reach must not move
        // back.
        reach = std::max(reach, piece.start + piece.length);
    }
    if (pieces.empty() || pieces.front().start > 0.0f || reach < finishZ) {
        problems.push_back(level.name + ": the road does not run from 0 to the finish line at " +
                           DescribeNumber(finishZ));
    }
}

void ValidateOnRoad(const LevelData& level, const std::vector<LevelSpot>& spots, const char* what,
                    float halfWidth, float finishZ, std::vector<std::string>& problems) {
    for (const LevelSpot& spot : spots) {
        // Both ends are excluded: a spot exactly at 0 or at the finish is reported. Only the
        // spot's centre is tested, not its size.
        if (!OnRoad(spot.x, halfWidth) || spot.z <= 0.0f || spot.z >= finishZ) {
            problems.push_back(level.name + ": " + what + " at x " + DescribeNumber(spot.x) +
                               ", z " + DescribeNumber(spot.z) +
                               " is off the road before the finish");
        }
    }
}

// Only x is tested, so spectators and trees may also stand behind the start or past the finish.
void ValidateBesideRoad(const LevelData& level, const std::vector<LevelSpot>& spots,
                        const char* what, float halfWidth, std::vector<std::string>& problems) {
    for (const LevelSpot& spot : spots) {
        if (OnRoad(spot.x, halfWidth)) {
            problems.push_back(level.name + ": " + what + " at x " + DescribeNumber(spot.x) +
                               " stands on the road");
        }
    }
}

void ValidateObstacles(const LevelData& level, float halfWidth, float finishZ,
                       std::vector<std::string>& problems) {
    for (const LevelObstacle& o : level.obstacles) {
        // Both ends of the block must be on the road. On a road reaching 3 to each side, a block
        // at x 2 with width 3 ends at 3.5 and is reported, though its centre is on the road.
        const bool across = OnRoad(o.x - o.width / 2, halfWidth) &&
                            OnRoad(o.x + o.width / 2, halfWidth) && o.width > 0.0f;
        if (!across || o.z <= 0.0f || o.z >= finishZ) {
            problems.push_back(level.name + ": the obstacle at z " + DescribeNumber(o.z) +
                               " does not stand on the road before the finish");
        }
        // Levels made in code do not pass through ReadObstacle and its limits, so the count is
        // tested here as well.
        if (o.count < 1) {
            problems.push_back(level.name + ": the obstacle at z " + DescribeNumber(o.z) +
                               " has a count below 1");
        }
    }
}

// Blocks standing side by side in one row must leave a gap the line fits through with room to
// spare; closer (or overlapping) ones let a line between them touch both and pay twice.
void ValidateBlockGaps(const LevelData& level, std::vector<std::string>& problems) {
    const std::vector<LevelObstacle>& blocks = level.obstacles;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        for (std::size_t j = i + 1; j < blocks.size(); ++j) {
            const LevelObstacle& a = blocks[i];
            const LevelObstacle& b = blocks[j];
            // Blocks whose centres are a full depth or more apart along z share no stretch of
            // road.
            if (std::abs(a.z - b.z) >= kObstacleDepth) continue;
            // Distance between centres less half of each width, so overlapping blocks give a
            // negative gap. Two blocks of width 2 at x -1.5 and 1.5 leave 3 - 2 = 1, below the
            // 1.25 needed.
            const float gap = std::abs(a.x - b.x) - (a.width + b.width) / 2;
            if (gap >= kLeastGapBetweenBlocks - 1e-4f) continue;
            problems.push_back(level.name + ": the blocks at z " + DescribeNumber(a.z) + " and " +
                               DescribeNumber(b.z) + " leave a gap of " + DescribeNumber(gap) +
                               ": a line between them pays for both");
        }
    }
}

// Checks the points alone: between two points on the road, a straight line stays on it too. Equal
// z counts as turning back, so z must strictly rise. Whether the route avoids or can pay for the
// blocks is not tested here.
void ValidateRoute(const LevelData& level, float halfWidth, std::vector<std::string>& problems) {
    if (level.route.empty()) problems.push_back(level.name + ": no route to the finish");
    for (std::size_t i = 0; i < level.route.size(); ++i) {
        const LevelSpot& p = level.route[i];
        if (!OnRoad(p.x, halfWidth)) problems.push_back(level.name + ": the route leaves the road");
        if (i > 0 && p.z <= level.route[i - 1].z) {
            problems.push_back(level.name + ": the route turns back at z " + DescribeNumber(p.z));
        }
    }
}

void ValidateLevel(const LevelData& level, float roadWidth, std::vector<std::string>& problems) {
    // The checks below measure against the finish, so without one the level gets this single
    // problem and no more.
    if (!level.finishZ) {
        problems.push_back(level.name + ": no finish line");
        return;
    }
    const float finishZ = *level.finishZ;
    // Checking goes on after this. With a finish at or below 0 no z lies strictly between start
    // and finish, so each waiting person, coin and block is reported too.
    if (finishZ <= 0.0f) problems.push_back(level.name + ": the finish line is behind the start");
    const float half = roadWidth / 2;
    ValidateRoad(level, finishZ, problems);
    ValidateOnRoad(level, level.waitingPeople, "a waiting person", half, finishZ, problems);
    ValidateOnRoad(level, level.coins, "a coin", half, finishZ, problems);
    ValidateObstacles(level, half, finishZ, problems);
    ValidateBlockGaps(level, problems);
    ValidateBesideRoad(level, level.spectators, "a spectator", half, problems);
    ValidateBesideRoad(level, level.trees, "a tree", half, problems);
    ValidateRoute(level, half, problems);
}

}  // namespace

// Looks up the index file and strips its name, so the folder returned is the one belonging to that
// file.
std::filesystem::path LevelFolder() {
    return ContentPath(std::filesystem::path("levels") / "bakiak" / LevelIndex::kFileName)
        .parent_path();
}

namespace {

// Straight, with everything on the middle of the road; each step is longer and its block
// at the end costs more. Twenty to fifty seconds of play at the line's speed.
LevelData BuiltInLevel(const std::string& name, int step) {
    LevelData level;
    level.name = name;
    const float finish = 120.0f + 12.0f * static_cast<float>(step);
    // Leaves 10 units of road behind the start and 30 beyond the finish: for step 0 the finish is
    // 120 and the road runs from -10 to 150.
    level.road = {{.start = -10.0f, .length = finish + 40.0f}};
    level.finishZ = finish;
    // People stop 30 short of the finish, ahead of the block at 15 short. Step 0 places ten, at z
    // 10 to 82, with the last coin at 86.
    for (float z = 10.0f; z < finish - 30.0f; z += 8.0f) {
        level.waitingPeople.push_back({.x = 0.0f, .z = z, .facing = 180.0f});
        level.coins.push_back({.x = 0.0f, .z = z + 4.0f});
    }
    // As wide as the road, so it cannot be steered around. The integer division raises the cost
    // every second step: 1, 1, 2, 2, up to 8 at step 14, well below the number of people waiting
    // on the way.
    level.obstacles.push_back(
        {.x = 0.0f, .z = finish - 15.0f, .width = Player::kRoadWidth, .count = 1 + step / 2});
    for (float z = 6.0f; z < finish; z += 12.0f) {
        // These x values must stay beyond half of Player::kRoadWidth, or ValidateBesideRoad
        // reports them.
        level.spectators.push_back({.x = 4.5f, .z = z, .facing = -90.0f});
        level.trees.push_back({.x = -7.5f, .z = z});
    }
    level.route = {{.x = 0.0f, .z = 0.0f}, {.x = 0.0f, .z = finish}};
    return level;
}

}  // namespace

// Static levels take steps 0 to 4 and repeatable ones 5 to 14, so finishes run from 120 to 288
// across the two lists.
LevelSet BuiltInLevelSet() {
    LevelSet set;
    set.roadWidth = Player::kRoadWidth;
    set.repeatableLevelsEverShipped = kRepeatableLevelsEverShipped;
    for (int i = 0; i < kBuiltInStaticLevels; ++i) {
        set.staticLevels.push_back(BuiltInLevel("Built-in " + std::to_string(i + 1), i));
    }
    for (int i = 0; i < set.repeatableLevelsEverShipped; ++i) {
        set.repeatableLevels.push_back(
            BuiltInLevel("Built-in repeat " + std::to_string(i + 1), i + kBuiltInStaticLevels));
    }
    return set;
}

LevelSet ShippedOrBuiltInLevels() {
    return LevelsOrBuiltIn(LoadLevelSet(LevelFolder()), ValidateLevelSet, "levels/bakiak",
                           BuiltInLevelSet);
}

// The name serves twice: as the reader's label for the text and as the level's name when the text
// gives none.
ContentResult<LevelData> ReadLevelText(std::string_view text, const std::string& name) {
    return ReadContentText<LevelData>(
        text, name, [&name](const ContentNode& root) { return ReadLevel(root, name); });
}

LoadedLevelSet LoadLevelSet(const std::filesystem::path& folder) {
    return LoadLevelFolder<LevelData>(folder, kWidestX, ReadLevel);
}

std::vector<std::string> ValidateLevelSet(const LevelSet& levels) {
    std::vector<std::string> problems;
    // Compared exactly, without the tolerance used for positions: the set must give the same width
    // the line is held to.
    if (levels.roadWidth != Player::kRoadWidth) {
        problems.push_back("the road is " + DescribeNumber(levels.roadWidth) +
                           " wide, the line keeps to " + DescribeNumber(Player::kRoadWidth));
    }
    ValidateLevelLists(levels.staticLevels.size(), levels.repeatableLevels.size(),
                       levels.repeatableLevelsEverShipped, problems);
    // Goes through pointers, so neither list is copied. Both kinds of level are held to the same
    // rules.
    for (const auto* list : {&levels.staticLevels, &levels.repeatableLevels}) {
        for (const LevelData& level : *list) ValidateLevel(level, levels.roadWidth, problems);
    }
    return problems;
}

}  // namespace Tavoro::Bakiak
