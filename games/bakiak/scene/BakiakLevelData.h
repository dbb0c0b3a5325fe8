#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/LevelSet.h"
#include "games/bakiak/Player.h"
#include "platform/storage/ContentReader.h"

namespace Tavoro::Bakiak {

// A spot on or beside the road: x across it (0 in the middle), z along it, and a facing in
// degrees about the vertical.
struct LevelSpot {
    float x = 0.0f;
    float z = 0.0f;
    float facing = 0.0f;
};

// Every counter obstacle is this deep along the road.
inline constexpr float kObstacleDepth = 1.0f;
// Two blocks side by side leave at least this much road between them: more than the line is
// wide, so no line can touch both at once and pay twice.
inline constexpr float kLeastGapBetweenBlocks = 1.25f;

// A counter obstacle: a block of the given width across the road that costs `count` people.
struct LevelObstacle {
    float x = 0.0f;
    float z = 0.0f;
    float width = 2.0f;
    int count = 1;
};

// One straight stretch of road, from z = start for `length` units.
struct LevelRoadPiece {
    float start = 0.0f;
    float length = 0.0f;
};

// One Bakiak level as the designers wrote it.
struct LevelData {
    static constexpr float kRoadWidth = Player::kRoadWidth;

    std::string name;
    std::vector<LevelRoadPiece> road;
    std::optional<float> finishZ;
    std::vector<LevelSpot> waitingPeople;
    std::vector<LevelObstacle> obstacles;
    std::vector<LevelSpot> coins;
    std::vector<LevelSpot> spectators;
    std::vector<LevelSpot> trees;
    // The line a careful player drags along: x to be at by each z. Only the content tests
    // follow it, to prove the level can be won.
    std::vector<LevelSpot> route;
};

using LevelSet = ::LevelSet<LevelData>;
using LoadedLevelSet = ::LoadedLevelSet<LevelData>;

// The folder of the Bakiak levels: TAVORO_CONTENT_DIR or TAVORO_SOURCE_DIR/content when set,
// else the first content folder found from the working folder upward.
std::filesystem::path LevelFolder();

// One level file's text, read as LoadLevelSet reads each file: its level, or every problem
// that refused it. `name` is how the problems call the file.
ContentResult<LevelData> ReadLevelText(std::string_view text, const std::string& name);

// Reads the index file (levels.json) and every level it names. A file with any problem is left
// out whole and its problems kept; an index with any problem gives no levels.
LoadedLevelSet LoadLevelSet(const std::filesystem::path& folder);

// A plain level set made in code, for a game whose shipped levels were refused: the same
// number of levels, straight roads and a gentle climb in length and cost.
LevelSet BuiltInLevelSet();

// The shipped levels, or the built-in set with one error line when any file of them is broken
// or the set fails its checks.
LevelSet ShippedOrBuiltInLevels();

// What in a level set breaks the game: a level without a finish line or road under it, things
// off the road, two blocks side by side that one line can touch at once, fewer than two
// repeatable levels, a repeatable list shorter than one a player's save may already point into.
std::vector<std::string> ValidateLevelSet(const LevelSet& levels);

}  // namespace Tavoro::Bakiak
