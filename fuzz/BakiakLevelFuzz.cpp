// A level file's text is either read whole, every value inside the ranges the game was built
// for, or refused with its problems; nothing in it may crash the reader or the checks.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "games/bakiak/scene/BakiakLevelData.h"

namespace {

using namespace Tavoro::Bakiak;

// Aborts instead of using assert, so the check also works in builds with NDEBUG, and the fuzzer
// keeps the input as a crash.
void Require(bool holds) {
    if (!holds) std::abort();
}

// The limit is inclusive on both sides: with 100, a value of -100 passes and 100.5 aborts. NaN and
// infinities abort too.
void RequireInRange(float value, float limit) {
    Require(std::isfinite(value) && std::fabs(value) <= limit);
}

void RequireSound(const std::vector<LevelSpot>& spots) {
    Require(spots.size() <= 500);
    for (const LevelSpot& spot : spots) {
        RequireInRange(spot.x, 100.0f);
        RequireInRange(spot.z, 10000.0f);
        RequireInRange(spot.facing, 360.0f);
    }
}

void RequireSound(const LevelData& level) {
    Require(!level.name.empty() && level.name.size() <= 64);
    Require(level.road.size() <= 100);
    for (const LevelRoadPiece& piece : level.road) {
        RequireInRange(piece.start, 10000.0f);
        // Both comparisons are false for NaN, so such a length aborts without a separate isfinite
        // test.
        Require(piece.length >= 0.0f && piece.length <= 10000.0f);
    }
    // A level without a finish is accepted; only a finish that is present has a range to keep.
    if (level.finishZ) RequireInRange(*level.finishZ, 10000.0f);
    for (const auto* spots :
         {&level.waitingPeople, &level.coins, &level.spectators, &level.trees, &level.route}) {
        RequireSound(*spots);
    }
    Require(level.obstacles.size() <= 500);
    for (const LevelObstacle& obstacle : level.obstacles) {
        RequireInRange(obstacle.x, 100.0f);
        RequireInRange(obstacle.z, 10000.0f);
        Require(obstacle.width >= 0.1f && obstacle.width <= 100.0f);
        Require(obstacle.count >= 1 && obstacle.count <= 999);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ContentResult<LevelData> read = ReadLevelText(text, "fuzzed.json");
    // A value together with problems aborts, and so does a refusal that gives no problem.
    Require(read.value.has_value() == read.problems.empty());
    if (!read.value) return 0;
    RequireSound(*read.value);
    // One level read from the input fills every slot, so the checks also meet identical levels
    // side by side. Nothing is tested after ValidateLevelSet: it only has to return, whatever it
    // thinks of the set.
    Tavoro::Bakiak::LevelSet set;
    set.repeatableLevelsEverShipped = 2;
    set.staticLevels = {*read.value};
    set.repeatableLevels = {*read.value, *read.value};
    ValidateLevelSet(set);
    return 0;
}
