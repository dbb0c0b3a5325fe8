/*
 * Turns a runner's stored progress into the level to build. ChooseLevel serves the static list by
 * level number and hands higher numbers to ChooseRepeatable, which replays the last level, walks
 * the list in order or draws at random. LevelProgress holds references, so passing it by value
 * still writes into the caller's record. Nothing here saves that record or moves on to the next
 * level number.
 */
#include "core/LevelChoice.h"

#include <algorithm>
#include <string>

#include "core/RandomPick.h"
#include "platform/engine/Log.h"

namespace {

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void Report(std::string_view game, const std::string& what) {
    Log::Info(std::string(game) + ": " + what);
}

// A random repeatable level that is neither the last one nor played since the last reset.
int DrawRandomRepeatable(std::string_view game, LevelProgress progress, int count) {
    // With a single level that was also the last one played, the loop below would never find an
    // index to accept.
    if (count < 2) {
        Report(game, "only one repeatable level; it plays again");
        return 0;
    }
    bool anyLeft = false;
    for (int i = 0; i < count; ++i) {
        anyLeft = anyLeft || (i != progress.lastLevelIdx && !Contains(progress.playedLevelIdx, i));
    }
    if (!anyLeft) {
        // Only a record from another version of the level list can get here; without the reset
        // no draw could ever succeed.
        Report(game, "every repeatable level counts as played; starting a new round");
        // Clearing the list is enough: the last level rules out only one index, and there are at
        // least two, so the loop below can end.
        progress.playedLevelIdx.clear();
    }
    int idx = 0;
    // Drawing again until an index is allowed keeps RandomPickIndex's extra weight on the last
    // entry whenever that entry is still open.
    do {
        idx = RandomPickIndex(count);
    } while (Contains(progress.playedLevelIdx, idx) || idx == progress.lastLevelIdx);
    return idx;
}

LevelPick Repeatable(int index) {
    return {LevelPick::List::Repeatable, index};
}

LevelPick ChooseRepeatable(std::string_view game, LevelProgress progress, int staticCount,
                           int count, bool newLevel) {
    int& last = progress.lastLevelIdx;
    if (!newLevel) {
        if (last < 0 || last >= count) {
            Report(game, "stored last level " + std::to_string(last) + " is not among the " +
                             std::to_string(count) + " repeatable levels; replaying the first");
            last = 0;
        }
        return Repeatable(last);
    }
    // With 3 static and 4 repeatable levels, level 5 gives 2 here and so index 1, level 7 gives
    // index 3, and level 8 is the first random draw. The ordered pass leaves the played list
    // alone.
    const int ordered = progress.levelIdx - staticCount;
    if (ordered <= count) {
        last = ordered - 1;
        return Repeatable(last);
    }
    const int idx = DrawRandomRepeatable(game, progress, count);
    std::vector<int>& played = progress.playedLevelIdx;
    played.push_back(idx);
    last = idx;
    // The round closes as soon as its final level is drawn. The last index survives the reset, so
    // the next round cannot open with the level just played.
    if (static_cast<int>(played.size()) >= count) played.clear();
    return Repeatable(idx);
}

}  // namespace

LevelPick ChooseLevel(std::string_view game, LevelProgress progress, int staticCount,
                      int repeatableCount, bool newLevel) {
    if (progress.levelIdx < 1) {
        Report(game, "stored level " + std::to_string(progress.levelIdx) +
                         " is no level number; starting again from level 1");
        progress.levelIdx = 1;
    }
    if (progress.levelIdx <= staticCount) return {LevelPick::List::Static, progress.levelIdx - 1};
    if (repeatableCount == 0) {
        Log::Error(std::string(game) + ": no repeatable levels to play after the static ones");
        // With both lists empty the pick is List::None; otherwise the final static level stands
        // in.
        if (staticCount == 0) return {};
        return {LevelPick::List::Static, staticCount - 1};
    }
    return ChooseRepeatable(game, progress, staticCount, repeatableCount, newLevel);
}
