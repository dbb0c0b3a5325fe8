/*
 * Turns the JSON level files into level data and then checks that the levels can be played.
 * LoadLevelSet reads the index, and every file named there goes through ParseLevel, which leaves
 * out bad entries and keeps the rest. ValidateLevelSet works on the result and looks at distances,
 * order and counts, not at the JSON. Both gather their findings as lines of text instead of
 * stopping at the first, so a loaded set can be incomplete and callers have to look at the
 * problems as well.
 */
#include "scenes/bakiak/BakiakLevelData.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "games/bakiak/Player.h"
#include "platform/storage/ContentFolder.h"

namespace Tavoro::Bakiak {

namespace {

constexpr const char* kIndexFile = "levels.json";

std::string Describe(float value) {
    // A stream writes 2.5 as "2.5", where std::to_string would give "2.500000".
    std::ostringstream out;
    out << value;
    return out.str();
}

// Reads a number member; a member that is there but not a number is a problem.
bool ReadNumber(const Json& json, const char* key, float& out, bool required,
                const std::string& where, std::vector<std::string>& problems) {
    const auto it = json.find(key);
    if (it == json.end()) {
        if (required) problems.push_back(where + ": missing \"" + key + "\"");
        // A missing optional member counts as success and leaves out untouched, so the default the
        // caller put there stands.
        return !required;
    }
    if (!it->is_number()) {
        problems.push_back(where + ": \"" + key + "\" is not a number");
        return false;
    }
    out = it->get<float>();
    return true;
}

std::optional<LevelSpot> ParseSpot(const Json& json, const std::string& where,
                                   std::vector<std::string>& problems) {
    if (!json.is_object()) {
        problems.push_back(where + ": not an object");
        return std::nullopt;
    }
    LevelSpot spot;
    bool ok = ReadNumber(json, "x", spot.x, true, where, problems);
    // The read stands before "&& ok" so that it runs even after a failure. An entry holding only a
    // facing of "left" gives three problems at once: no x, no z, and a facing that is not a
    // number.
    ok = ReadNumber(json, "z", spot.z, true, where, problems) && ok;
    ok = ReadNumber(json, "facing", spot.facing, false, where, problems) && ok;
    if (!ok) return std::nullopt;
    return spot;
}

std::optional<LevelObstacle> ParseObstacle(const Json& json, const std::string& where,
                                           std::vector<std::string>& problems) {
    // An obstacle shares its x and z with a plain spot. A facing is checked on the way but not
    // carried over.
    const auto spot = ParseSpot(json, where, problems);
    if (!spot) return std::nullopt;
    LevelObstacle obstacle{.x = spot->x, .z = spot->z};
    float count = 0.0f;
    bool ok = ReadNumber(json, "width", obstacle.width, false, where, problems);
    ok = ReadNumber(json, "count", count, true, where, problems) && ok;
    if (!ok) return std::nullopt;
    // The fraction is cut off: 3.9 becomes 3, and 0.5 becomes 0, which ValidateObstacles then
    // reports as a count below 1.
    obstacle.count = static_cast<int>(count);
    return obstacle;
}

std::optional<LevelRoadPiece> ParseRoadPiece(const Json& json, const std::string& where,
                                             std::vector<std::string>& problems) {
    if (!json.is_object()) {
        problems.push_back(where + ": not an object");
        return std::nullopt;
    }
    LevelRoadPiece piece;
    // Only the presence and type of the numbers matter here; a length of zero or less passes and
    // is reported by ValidateRoad.
    bool ok = ReadNumber(json, "start", piece.start, true, where, problems);
    ok = ReadNumber(json, "length", piece.length, true, where, problems) && ok;
    if (!ok) return std::nullopt;
    return piece;
}

// Reads an optional array member with one parser per entry; bad entries are left out.
template <class T, class Parse>
void ReadList(const Json& json, const char* key, const std::string& where, Parse parse,
              std::vector<T>& out, std::vector<std::string>& problems) {
    const auto it = json.find(key);
    // A missing list is no problem at this point and leaves out empty. A level without a road or a
    // route is caught later, in validation.
    if (it == json.end()) return;
    if (!it->is_array()) {
        problems.push_back(where + ": \"" + key + "\" is not a list");
        return;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        // The number is the entry's place in the file, so it stays right even when earlier entries
        // were left out, as in "a.json coins[3]".
        const std::string entry = where + " " + key + "[" + std::to_string(i) + "]";
        if (auto value = parse((*it)[i], entry, problems)) out.push_back(*value);
    }
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& file,
                                 std::vector<std::string>& problems) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problems.push_back(file.filename().string() + ": cannot be opened");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto json = ParseJson(text.str());
    if (!json) problems.push_back(file.filename().string() + ": not valid JSON");
    return json;
}

std::vector<LevelData> LoadLevelList(const std::filesystem::path& folder, const Json& index,
                                     const char* key, std::vector<std::string>& problems) {
    std::vector<LevelData> levels;
    const auto it = index.find(key);
    // Unlike the lists inside a level, both lists of the index must be there.
    if (it == index.end() || !it->is_array()) {
        problems.push_back(std::string(kIndexFile) + ": \"" + key + "\" is not a list");
        return levels;
    }
    for (const Json& entry : *it) {
        if (!entry.is_string()) {
            problems.push_back(std::string(kIndexFile) + ": a \"" + key + "\" entry is no name");
            continue;
        }
        const std::string name = entry.get<std::string>();
        const auto json = ReadJsonFile(folder / name, problems);
        // A file that cannot be used is skipped and the later ones move up: if the second of three
        // fails, the third ends up at index 1. The shorter list can then also fail the count
        // checks in ValidateLevelSet.
        if (!json) continue;
        if (auto level = ParseLevel(*json, name, problems)) levels.push_back(std::move(*level));
    }
    return levels;
}

bool OnRoad(float x, float halfWidth) {
    // The road is centred on x 0 and its edge belongs to it. The small margin absorbs rounding:
    // with a half width of 2, x 2 passes and 2.001 does not.
    return std::abs(x) <= halfWidth + 1e-4f;
}

// The road must run unbroken from behind the start to beyond the finish line.
void ValidateRoad(const LevelData& level, float finishZ, std::vector<std::string>& problems) {
    // Sorting a copy lets the file list its pieces in any order and leaves the level as it was
    // loaded.
    std::vector<LevelRoadPiece> pieces = level.road;
    std::sort(pieces.begin(), pieces.end(),
              [](const auto& a, const auto& b) { return a.start < b.start; });
    float reach = 0.0f;
    for (const LevelRoadPiece& piece : pieces) {
        if (piece.length <= 0.0f) {
            problems.push_back(level.name + ": a road piece has no length");
            continue;
        }
        // With pieces at 0 to 10, 10 to 20 and 25 to 30, reach grows to 20 and the third piece
        // ends the loop, as it starts beyond that. A finish at 18 is then fine, but one at 28 is
        // reported although a piece lies under it.
        if (piece.start > reach + 1e-4f) break;
        reach = std::max(reach, piece.start + piece.length);
    }
    // The test for an empty list has to come first, because front() may not be called on an empty
    // vector.
    if (pieces.empty() || pieces.front().start > 0.0f || reach < finishZ) {
        problems.push_back(level.name + ": the road does not run from 0 to the finish line at " +
                           Describe(finishZ));
    }
}

void ValidateOnRoad(const LevelData& level, const std::vector<LevelSpot>& spots, const char* what,
                    float halfWidth, float finishZ, std::vector<std::string>& problems) {
    for (const LevelSpot& spot : spots) {
        // Both ends are excluded: a spot exactly at the start or on the finish line is reported,
        // while one on the side edge is accepted.
        if (!OnRoad(spot.x, halfWidth) || spot.z <= 0.0f || spot.z >= finishZ) {
            problems.push_back(level.name + ": " + what + " at x " + Describe(spot.x) + ", z " +
                               Describe(spot.z) + " is off the road before the finish");
        }
    }
}

void ValidateBesideRoad(const LevelData& level, const std::vector<LevelSpot>& spots,
                        const char* what, float halfWidth, std::vector<std::string>& problems) {
    for (const LevelSpot& spot : spots) {
        // Only x counts here, so these may stand behind the start or past the finish. One exactly
        // on the road's edge is reported, since OnRoad includes the edge.
        if (OnRoad(spot.x, halfWidth)) {
            problems.push_back(level.name + ": " + what + " at x " + Describe(spot.x) +
                               " stands on the road");
        }
    }
}

void ValidateObstacles(const LevelData& level, float halfWidth, float finishZ,
                       std::vector<std::string>& problems) {
    for (const LevelObstacle& o : level.obstacles) {
        // Both ends of the obstacle must be on the road. With a half width of 2, a width of 2 fits
        // at x 1 (0 to 2) but not at x 1.5 (0.5 to 2.5). The width needs its own test because a
        // negative one would merely swap the ends and pass.
        const bool across = OnRoad(o.x - o.width / 2, halfWidth) &&
                            OnRoad(o.x + o.width / 2, halfWidth) && o.width > 0.0f;
        if (!across || o.z <= 0.0f || o.z >= finishZ) {
            problems.push_back(level.name + ": the obstacle at z " + Describe(o.z) +
                               " does not stand on the road before the finish");
        }
        if (o.count < 1) {
            problems.push_back(level.name + ": the obstacle at z " + Describe(o.z) +
                               " has a count below 1");
        }
    }
}

void ValidateRoute(const LevelData& level, float halfWidth, std::vector<std::string>& problems) {
    if (level.route.empty()) problems.push_back(level.name + ": no route to the finish");
    for (std::size_t i = 0; i < level.route.size(); ++i) {
        const LevelSpot& p = level.route[i];
        if (!OnRoad(p.x, halfWidth)) problems.push_back(level.name + ": the route leaves the road");
        // Each point must lie strictly further along than the one before, so z 5, 12, 12 is
        // reported at the third point.
        if (i > 0 && p.z <= level.route[i - 1].z) {
            problems.push_back(level.name + ": the route turns back at z " + Describe(p.z));
        }
    }
}

void ValidateLevel(const LevelData& level, float roadWidth, std::vector<std::string>& problems) {
    // The checks below measure against the finish, so without one the level gets this single
    // problem and no others.
    if (!level.finishZ) {
        problems.push_back(level.name + ": no finish line");
        return;
    }
    const float finishZ = *level.finishZ;
    // Checking goes on after this, and with a finish at or below 0 every coin and waiting person
    // is reported too, as no z lies between the start and the finish.
    if (finishZ <= 0.0f) problems.push_back(level.name + ": the finish line is behind the start");
    const float half = roadWidth / 2;
    ValidateRoad(level, finishZ, problems);
    ValidateOnRoad(level, level.waitingPeople, "a waiting person", half, finishZ, problems);
    ValidateOnRoad(level, level.coins, "a coin", half, finishZ, problems);
    ValidateObstacles(level, half, finishZ, problems);
    ValidateBesideRoad(level, level.spectators, "a spectator", half, problems);
    ValidateBesideRoad(level, level.trees, "a tree", half, problems);
    ValidateRoute(level, half, problems);
}

}  // namespace

std::filesystem::path LevelFolder() {
    // Looks up the index file and takes the folder it is in, so the level files are read from
    // beside that index.
    return ContentPath(std::filesystem::path("levels") / "bakiak" / kIndexFile).parent_path();
}

// Only JSON that is not an object gives no level. Otherwise a level comes back even when parts of
// it were bad, so a returned value does not mean that problems stayed empty.
std::optional<LevelData> ParseLevel(const Json& json, const std::string& where,
                                    std::vector<std::string>& problems) {
    if (!json.is_object()) {
        problems.push_back(where + ": a level must be an object");
        return std::nullopt;
    }
    LevelData level;
    // The file's name stands in for a missing level name, so later messages can still say which
    // level they mean.
    level.name = json.value("name", where);
    ReadList(json, "road", where, ParseRoadPiece, level.road, problems);
    // A missing finish line adds no problem here; finishZ stays empty, which differs from a finish
    // at 0, and ValidateLevel reports it.
    if (const auto finish = json.find("finishLine"); finish != json.end()) {
        float z = 0.0f;
        if (finish->is_object() && ReadNumber(*finish, "z", z, true, where, problems)) {
            level.finishZ = z;
        }
    }
    ReadList(json, "waitingPeople", where, ParseSpot, level.waitingPeople, problems);
    ReadList(json, "obstacles", where, ParseObstacle, level.obstacles, problems);
    ReadList(json, "coins", where, ParseSpot, level.coins, problems);
    ReadList(json, "spectators", where, ParseSpot, level.spectators, problems);
    ReadList(json, "trees", where, ParseSpot, level.trees, problems);
    ReadList(json, "route", where, ParseSpot, level.route, problems);
    return level;
}

LoadedLevelSet LoadLevelSet(const std::filesystem::path& folder) {
    LoadedLevelSet loaded;
    const auto index = ReadJsonFile(folder / kIndexFile, loaded.problems);
    // Without a readable index the set keeps its defaults and the problem says why. Faults further
    // down do not end the loading.
    if (!index) return loaded;
    if (!index->is_object()) {
        loaded.problems.push_back(std::string(kIndexFile) + ": not an object");
        return loaded;
    }
    LevelSet& set = loaded.levels;
    float shipped = 0.0f;
    ReadNumber(*index, "roadWidth", set.roadWidth, true, kIndexFile, loaded.problems);
    ReadNumber(*index, "repeatableLevelsEverShipped", shipped, true, kIndexFile, loaded.problems);
    set.repeatableLevelsEverShipped = static_cast<int>(shipped);
    set.staticLevels = LoadLevelList(folder, *index, "staticLevels", loaded.problems);
    set.repeatableLevels = LoadLevelList(folder, *index, "repeatableLevels", loaded.problems);
    return loaded;
}

std::vector<std::string> ValidateLevelSet(const LevelSet& levels) {
    std::vector<std::string> problems;
    // The match must be exact. The side checks below use the width from the file, so they fit the
    // play only while it equals the width the player keeps to.
    if (levels.roadWidth != Player::kRoadWidth) {
        problems.push_back("the road is " + Describe(levels.roadWidth) +
                           " wide, the line keeps to " + Describe(Player::kRoadWidth));
    }
    if (levels.staticLevels.empty()) problems.push_back("no static level for a fresh start");
    if (levels.repeatableLevels.size() < 2) {
        problems.push_back("fewer than two repeatable levels: the random phase needs two");
    }
    // Levels that failed to load are missing from this count too. With 5 ever shipped and 4
    // loaded, a save pointing at the fifth would find nothing.
    if (static_cast<int>(levels.repeatableLevels.size()) < levels.repeatableLevelsEverShipped) {
        problems.push_back("only " + std::to_string(levels.repeatableLevels.size()) +
                           " repeatable levels, but saves may point at any of " +
                           std::to_string(levels.repeatableLevelsEverShipped));
    }
    for (const auto* list : {&levels.staticLevels, &levels.repeatableLevels}) {
        for (const LevelData& level : *list) ValidateLevel(level, levels.roadWidth, problems);
    }
    return problems;
}

}  // namespace Tavoro::Bakiak
