/*
 * Reads the race's level files into LevelData, checks a whole set against the rules of the course,
 * and makes a plain set in code to fall back on. The work has two stages: the Read functions bound
 * each field on its own while a file is parsed, and LevelCheck then compares the fields with each
 * other and with the road's height profile. LevelCheck adds what it finds as text to one shared
 * list, and an empty list means that the set passed.
 */
#include "games/balapkarung/scene/BalapKarungLevelData.h"

#include <algorithm>
#include <cmath>

#include "core/LevelIndex.h"
#include "games/balapkarung/BricksMaker.h"
#include "platform/storage/ContentFolder.h"
#include "platform/storage/ContentReader.h"

namespace Tavoro::BalapKarung {

namespace {

// No real level comes near these; a file beyond them is refused before it can stall the game.
constexpr std::size_t kMaxRoadPieces = 100;
// Bounds the gate list and the wall list separately; coins and spectators have the larger
// kMaxSpots.
constexpr std::size_t kMaxThingsPerKind = 200;
constexpr std::size_t kMaxSpots = 500;
constexpr float kFarthestZ = 5000.0f;
constexpr float kWidestX = 50.0f;
constexpr float kLongestPiece = 500.0f;
constexpr float kHighestRise = 200.0f;
// Gates and walls stand on level road this far either side, and this far from each other.
constexpr float kFlatMargin = 1.5f;
// Measured between neighbours along z: obstacles at 20 and 25 are reported, at 20 and 26 they
// pass.
constexpr float kObstacleSpacing = 6.0f;
// The first gate or wall comes after a run-up, the last before the finish.
constexpr float kFirstObstacleZ = 8.0f;
constexpr float kObstacleBeforeFinish = 5.0f;
// The start, where the racers wait, is flat up to here.
constexpr float kStartAreaEnd = 4.0f;

// The lower bound on the length rules out pieces that are empty or run backwards. A piece without
// a rise gets 0.
RoadPiece ReadRoadPiece(const ContentNode& node) {
    if (!node.RequireObject()) return {};
    return {.length = node["length"].Number(0.5f, kLongestPiece),
            .rise = node["rise"].OptionalNumber(-kHighestRise, kHighestRise).value_or(0.0f)};
}

LevelGate ReadGate(const ContentNode& node) {
    if (!node.RequireObject()) return {};
    return {.z = node["z"].Number(-kFarthestZ, kFarthestZ),
            .height = node["height"].Number(0.2f, 2.5f)};
}

// A wall is refused here when its nominal bricks give it no brick or too many to build.
LevelWall ReadWall(const ContentNode& node) {
    if (!node.RequireObject()) return {};
    LevelWall wall{.z = node["z"].Number(-kFarthestZ, kFarthestZ),
                   .width = node["width"].Number(0.5f, kWidestX),
                   .height = node["height"].Number(0.25f, 5.0f),
                   .brickWidth = node["brickWidth"].Number(0.1f, kWidestX),
                   .brickHeight = node["brickHeight"].Number(0.1f, 5.0f)};
    const double bricks =
        BricksMaker::BrickCount(wall.width, wall.height, wall.brickWidth, wall.brickHeight);
    // A problem does not stop the read: the wall is still returned, and the problem noted on the
    // node is what leaves the whole file out.
    if (bricks > BricksMaker::kMaxBricks) {
        node.Problem("needs " + DescribeNumber(static_cast<float>(bricks)) +
                     " bricks, more than the " + std::to_string(BricksMaker::kMaxBricks) +
                     " a wall may have");
    } else if (bricks < 1.0) {
        node.Problem("is narrower or lower than one of its bricks, so it has none");
    }
    return wall;
}

// A coin without a height takes the default of LevelCoin itself, so that number is kept in one
// place.
LevelCoin ReadCoin(const ContentNode& node) {
    if (!node.RequireObject()) return {};
    return {.x = node["x"].Number(-kWidestX, kWidestX),
            .z = node["z"].Number(-kFarthestZ, kFarthestZ),
            .height = node["height"].OptionalNumber(0.2f, 4.0f).value_or(LevelCoin{}.height)};
}

LevelSpot ReadSpot(const ContentNode& node) {
    if (!node.RequireObject()) return {};
    return {.x = node["x"].Number(-kWidestX, kWidestX),
            .z = node["z"].Number(-kFarthestZ, kFarthestZ)};
}

// The road and the finish line are required, while gates, walls, coins and spectators may be left
// out. If the finish line is not an object, finishZ keeps its 0 and the reading goes on, so that
// problems further down are noted too.
LevelData ReadLevel(const ContentNode& root, const std::string& fileName) {
    LevelData level;
    if (!root.RequireObject()) return level;
    level.name = root["name"].OptionalText(1, 64).value_or(fileName);
    level.road = root["road"].List<RoadPiece>(kMaxRoadPieces, ReadRoadPiece);
    if (const ContentNode finish = root["finishLine"]; finish.RequireObject()) {
        level.finishZ = finish["z"].Number(1.0f, kFarthestZ);
    }
    level.gates = root["gates"].OptionalList<LevelGate>(kMaxThingsPerKind, ReadGate);
    level.walls = root["walls"].OptionalList<LevelWall>(kMaxThingsPerKind, ReadWall);
    level.coins = root["coins"].OptionalList<LevelCoin>(kMaxSpots, ReadCoin);
    level.spectators = root["spectators"].OptionalList<LevelSpot>(kMaxSpots, ReadSpot);
    return level;
}

// Checks one level and appends to the caller's list, putting the level's name before each problem.
// It holds references to the level and the list, so both must outlive it. The profile is built
// once, in the constructor, and shared by the checks.
class LevelCheck {
public:
    LevelCheck(const LevelData& level, std::vector<std::string>& problems)
        : level_(level), profile_(level.Profile()), problems_(problems) {}

    void Run() {
        CheckRoad();
        CheckObstacles();
        CheckCoins();
        CheckSpectators();
    }

private:
    void Problem(const std::string& what) { problems_.push_back(level_.name + ": " + what); }

    void CheckRoad() {
        // FlatAround takes a middle and a reach to either side. With the start area from -6 to 4,
        // the middle is -1 and the reach 5.
        if (!profile_.FlatAround(kStartAreaEnd / 2 + kRoadStartZ / 2,
                                 (kStartAreaEnd - kRoadStartZ) / 2)) {
            Problem("the road is not flat from its start to z " + DescribeNumber(kStartAreaEnd) +
                    ", where the racers wait");
        }
        if (profile_.Steepest() > kSteepestSlope) {
            Problem("a slope of " + DescribeNumber(profile_.Steepest()) +
                    " degrees is steeper than " + DescribeNumber(kSteepestSlope));
        }
        // The run-out is measured from the finish line: a finish at 50 needs a road that reaches
        // at least z 64.
        if (profile_.EndZ() < level_.finishZ + kRunOut) {
            Problem("the road ends at z " + DescribeNumber(profile_.EndZ()) +
                    ", too soon after the finish line at " + DescribeNumber(level_.finishZ));
        }
        if (!profile_.FlatAround(level_.finishZ, kFlatMargin)) {
            Problem("the finish line at z " + DescribeNumber(level_.finishZ) +
                    " is not on flat road");
        }
    }

    // Gates and walls stand on flat road between the run-up and the finish, apart.
    void CheckObstacles() {
        // Gates and walls go into one list, so the spacing rule also holds between a gate and a
        // wall. Once the list is sorted, comparing each spot with the one before it is enough to
        // find every crowded pair of neighbours.
        std::vector<float> spots;
        for (const LevelGate& gate : level_.gates) spots.push_back(gate.z);
        for (const LevelWall& wall : level_.walls) {
            spots.push_back(wall.z);
            if (wall.width > kRoadWidth) {
                Problem("the wall at z " + DescribeNumber(wall.z) + " is wider than the road");
            }
        }
        std::sort(spots.begin(), spots.end());
        for (std::size_t i = 0; i < spots.size(); ++i) {
            const float z = spots[i];
            // Both ends of the range are allowed: with the finish at 50, an obstacle may stand
            // from z 8 to z 45.
            if (z < kFirstObstacleZ || z > level_.finishZ - kObstacleBeforeFinish ||
                !profile_.FlatAround(z, kFlatMargin)) {
                Problem("the gate or wall at z " + DescribeNumber(z) +
                        " does not stand on flat road between the run-up and the finish");
            }
            if (i > 0 && z - spots[i - 1] < kObstacleSpacing) {
                Problem("the gates or walls at z " + DescribeNumber(spots[i - 1]) + " and " +
                        DescribeNumber(z) + " stand too close to hop between");
            }
        }
    }

    void CheckCoins() {
        // Half the road less half a unit, here 2.5. The coin's trigger sphere has a radius of 0.5,
        // so at that limit it reaches just to the road's edge at 3.
        const float half = kRoadWidth / 2.0f - 0.5f;
        for (const LevelCoin& coin : level_.coins) {
            if (std::abs(coin.x) > half || coin.z <= 0.0f || coin.z >= level_.finishZ) {
                Problem("a coin at x " + DescribeNumber(coin.x) + ", z " + DescribeNumber(coin.z) +
                        " is off the road before the finish");
            }
        }
    }

    void CheckSpectators() {
        for (const LevelSpot& spot : level_.spectators) {
            // A spectator's x must be at least 4 to either side, which is one unit out from the
            // road's edge and clear of the rails. Along z the whole road counts, the run-out
            // included.
            if (std::abs(spot.x) < kRoadWidth / 2.0f + 1.0f || spot.z < kRoadStartZ ||
                spot.z > profile_.EndZ()) {
                Problem("a spectator at x " + DescribeNumber(spot.x) + ", z " +
                        DescribeNumber(spot.z) + " is not beside the road");
            }
        }
    }

    const LevelData& level_;
    const RoadProfile profile_;
    std::vector<std::string>& problems_;
};

// Makes a level from its step, each step adding 10 to the distance. Step 0 has its finish at 50,
// one gate halfway at 25, and a coin and a spectator at z 6, 18, 30 and 42. The coins lie in the
// player's lane.
LevelData BuiltInLevel(const std::string& name, int step) {
    LevelData level;
    level.name = name;
    level.finishZ = 50.0f + 10.0f * static_cast<float>(step);
    // The length counts from the road's start behind the line: for a finish at 50 it is 50 + 6 +
    // 14 + 4 = 74, so the road ends at 68, four units past the least that CheckRoad accepts.
    level.road = {{.length = level.finishZ - kRoadStartZ + kRunOut + 4.0f}};
    level.gates = {{.z = level.finishZ / 2.0f, .height = 0.6f}};
    for (float z = 6.0f; z < level.finishZ; z += 12.0f) {
        level.coins.push_back({.x = -1.25f, .z = z, .height = 1.2f});
        level.spectators.push_back({.x = 5.5f, .z = z});
    }
    return level;
}

}  // namespace

std::filesystem::path LevelFolder() {
    // The index file is looked up and its parent taken, so the folder is the one that goes with
    // the index.
    return ContentPath(std::filesystem::path("levels") / "balapkarung" / LevelIndex::kFileName)
        .parent_path();
}

ContentResult<LevelData> ReadLevelText(std::string_view text, const std::string& name) {
    return ReadContentText<LevelData>(
        text, name, [&name](const ContentNode& root) { return ReadLevel(root, name); });
}

LoadedLevelSet LoadLevelSet(const std::filesystem::path& folder) {
    return LoadLevelFolder<LevelData>(folder, kWidestX, ReadLevel);
}

std::vector<std::string> ValidateLevelSet(const LevelSet& levels) {
    std::vector<std::string> problems;
    // The widths must match exactly, because the road, rails and gates are built from the constant
    // and not from the set's own width.
    if (levels.roadWidth != kRoadWidth) {
        problems.push_back("the road is " + DescribeNumber(levels.roadWidth) +
                           " wide, the racers' lanes and rails are laid out for " +
                           DescribeNumber(kRoadWidth));
    }
    ValidateLevelLists(levels.staticLevels.size(), levels.repeatableLevels.size(),
                       levels.repeatableLevelsEverShipped, problems);
    for (const auto* list : {&levels.staticLevels, &levels.repeatableLevels}) {
        for (const LevelData& level : *list) LevelCheck(level, problems).Run();
    }
    return problems;
}

LevelSet BuiltInLevelSet() {
    LevelSet set;
    set.repeatableLevelsEverShipped = 10;
    set.staticLevels.push_back(BuiltInLevel("Built-in 1", 0));
    // The loop makes as many repeatable levels as the set says were ever shipped, so the two
    // numbers agree. Steps 1 to 10 put their finishes at 60 to 150, all beyond the static level's
    // 50.
    for (int i = 0; i < set.repeatableLevelsEverShipped; ++i) {
        set.repeatableLevels.push_back(
            BuiltInLevel("Built-in repeat " + std::to_string(i + 1), i + 1));
    }
    return set;
}

// Loads and validates through the same functions as ShippedOrBuiltInLevels, so a changed rule
// reaches the content check and the game together.
std::vector<std::string> CheckShippedLevels() {
    return LevelProblems(LoadLevelSet(LevelFolder()), ValidateLevelSet);
}

LevelSet ShippedOrBuiltInLevels() {
    return LevelsOrBuiltIn(LoadLevelSet(LevelFolder()), ValidateLevelSet, "levels/balapkarung",
                           BuiltInLevelSet);
}

}  // namespace Tavoro::BalapKarung
