#pragma once

#include <string>
#include <vector>

// Every level of a runner, in play order: the levels played once each, the levels played after
// them, first in order and then at random, and the road they are built for. Level names its
// game's level record, whose kRoadWidth is the width that game's road is laid out for.
template <class Level>
struct LevelSet {
    float roadWidth = Level::kRoadWidth;
    // The most repeatable levels any released version had: a player's stored last level may
    // point at any of them, so the list must never be shorter.
    int repeatableLevelsEverShipped = 0;
    std::vector<Level> staticLevels;
    std::vector<Level> repeatableLevels;
};

// A level set read from disk together with everything that kept part of it from being read.
template <class Level>
struct LoadedLevelSet {
    LevelSet<Level> levels;
    std::vector<std::string> problems;
};
