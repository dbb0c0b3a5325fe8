#pragma once

#include <vector>

// One runner game's fields of the save record, as references into it: what the runners' shared
// level flow reads and writes. Each runner makes it from its own record view.
struct RunnerRecord {
    int& LevelIdx;
    int& LastLevelIdx;
    std::vector<int>& PlayedLevelIdx;
    bool& Tutorial;
    int& MainScore;
    int& BestScore;
};
