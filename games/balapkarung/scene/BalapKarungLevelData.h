#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/LevelSet.h"
#include "games/balapkarung/scene/RoadProfile.h"
#include "platform/storage/ContentReader.h"

namespace Tavoro::BalapKarung {

// The road the racers hop along, in world units across; side rails stand at its edges.
inline constexpr float kRoadWidth = 6.0f;
// The road begins this far behind the start line at z = 0, where the racers wait.
inline constexpr float kRoadStartZ = -6.0f;
// The road runs on at least this far past the finish line, so the racers land on it.
inline constexpr float kRunOut = 14.0f;
// No slope is steeper than this, either way.
inline constexpr float kSteepestSlope = 30.0f;

// A pushback gate: a bar across the whole road, height units tall, to hop over.
struct LevelGate {
    float z = 0.0f;
    float height = 0.8f;
};

// A brick wall across the road (see BricksMaker): width x height, counted in nominal bricks.
struct LevelWall {
    float z = 0.0f;
    float width = kRoadWidth;
    float height = 1.5f;
    float brickWidth = 1.0f;
    float brickHeight = 0.5f;
};

// A coin floating height units above the road.
struct LevelCoin {
    float x = 0.0f;
    float z = 0.0f;
    float height = 1.2f;
};

// A spot beside the road, where a spectator stands.
struct LevelSpot {
    float x = 0.0f;
    float z = 0.0f;
};

// One Balap Karung level as the designers wrote it.
struct LevelData {
    static constexpr float kRoadWidth = BalapKarung::kRoadWidth;

    std::string name;
    std::vector<RoadPiece> road;
    float finishZ = 0.0f;
    std::vector<LevelGate> gates;
    std::vector<LevelWall> walls;
    std::vector<LevelCoin> coins;
    std::vector<LevelSpot> spectators;

    RoadProfile Profile() const { return RoadProfile(road, kRoadStartZ); }
};

using LevelSet = ::LevelSet<LevelData>;
using LoadedLevelSet = ::LoadedLevelSet<LevelData>;

// content/levels/balapkarung, found as every content file is.
std::filesystem::path LevelFolder();

// One level file's text, read as LoadLevelSet reads each file; `name` names it in the
// problems and is the level's name when the file gives none.
ContentResult<LevelData> ReadLevelText(std::string_view text, const std::string& name);

// Reads levels.json and every level it names. A file with any problem is left out whole and
// its problems kept; an index with any problem gives no levels.
LoadedLevelSet LoadLevelSet(const std::filesystem::path& folder);

// What in a level set breaks the race: a road that does not carry the racers from the start
// past the finish, slopes too steep to hop up, gates and walls off flat road or crowding each
// other, coins off the road, spectators on it, and level lists the level choice cannot use.
std::vector<std::string> ValidateLevelSet(const LevelSet& levels);

// A plain level set made in code, for a game whose shipped levels were refused.
LevelSet BuiltInLevelSet();

// The shipped levels, or the built-in set with one error line when any file of them is broken
// or the set fails its checks.
LevelSet ShippedOrBuiltInLevels();

// Every problem of the shipped levels, for the content check; empty when they are sound.
std::vector<std::string> CheckShippedLevels();

}  // namespace Tavoro::BalapKarung
