#pragma once

#include <string_view>
#include <vector>

// The level progress a runner keeps in the save record: the level number (from 1), the index
// of the repeatable level built last (-1 before any) and the repeatable levels drawn since the
// last reset of the random phase.
struct LevelProgress {
    int& levelIdx;
    int& lastLevelIdx;
    std::vector<int>& playedLevelIdx;
};

// Which list a level comes from, and where in it.
struct LevelPick {
    enum class List { None, Static, Repeatable };
    List list = List::None;
    int index = 0;
};

// The level a runner builds: level numbers 1 to staticCount play the static levels in order;
// after them the repeatable ones play in order once, then at random, never the one just played
// nor one drawn since every repeatable level last came up. newLevel false (a scene load or a
// retry) past the static levels replays the repeatable level built last. Only the last and
// played entries change, and a stored value the lists cannot honour is mended with a log line
// naming the game: a level number below 1 starts at level 1, a last index past the list
// replays the first repeatable level.
LevelPick ChooseLevel(std::string_view game, LevelProgress progress, int staticCount,
                      int repeatableCount, bool newLevel);
