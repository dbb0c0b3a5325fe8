// A Balap Karung level file's text is either read whole, every value inside the ranges the race
// was built for, or refused with its problems; nothing in it may crash the reader or the checks.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "games/balapkarung/scene/BalapKarungLevelData.h"

namespace {

using namespace Tavoro::BalapKarung;

void Require(bool holds) {
    if (!holds) std::abort();
}

void RequireInRange(float value, float limit) {
    Require(std::isfinite(value) && std::fabs(value) <= limit);
}

void RequireSound(const LevelData& level) {
    Require(!level.name.empty() && level.name.size() <= 64);
    Require(level.road.size() <= 100);
    for (const RoadPiece& piece : level.road) {
        // A road piece has a real minimum here, so a length of 0 aborts, as do 0.4 and NaN.
        Require(piece.length >= 0.5f && piece.length <= 500.0f);
        RequireInRange(piece.rise, 200.0f);
    }
    RequireInRange(level.finishZ, 5000.0f);
    // The counts are tested before the loops, and both limits are inclusive: 200 gates pass, 201
    // abort.
    Require(level.gates.size() <= 200 && level.walls.size() <= 200);
    for (const LevelGate& gate : level.gates) RequireInRange(gate.z, 5000.0f);
    for (const LevelWall& wall : level.walls) {
        RequireInRange(wall.z, 5000.0f);
        // A zero, negative or NaN brick size fails this comparison.
        Require(wall.brickWidth >= 0.1f && wall.brickHeight >= 0.1f);
    }
    Require(level.coins.size() <= 500 && level.spectators.size() <= 500);
    for (const LevelCoin& coin : level.coins) {
        RequireInRange(coin.x, 50.0f);
        RequireInRange(coin.z, 5000.0f);
    }
    for (const LevelSpot& spot : level.spectators) {
        RequireInRange(spot.x, 50.0f);
        RequireInRange(spot.z, 5000.0f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A view on the fuzzer's own bytes, with no copy and no terminating zero; the reader has to
    // keep to the size.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ContentResult<LevelData> read = ReadLevelText(text, "fuzzed.json");
    // Comparing the two flags catches both broken outcomes: a level returned along with problems,
    // and a refusal without a reason.
    Require(read.value.has_value() == read.problems.empty());
    if (!read.value) return 0;
    RequireSound(*read.value);
    Tavoro::BalapKarung::LevelSet set;
    // The count of two matches the two repeatable levels put in below. Both are copies of the
    // level just read, so ValidateLevelSet runs on values that already passed RequireSound.
    set.repeatableLevelsEverShipped = 2;
    set.staticLevels = {*read.value};
    set.repeatableLevels = {*read.value, *read.value};
    ValidateLevelSet(set);
    return 0;
}
