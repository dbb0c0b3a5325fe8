#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage/ContentReader.h"

// The index file of a runner's level folder (levels.json): the road width the levels are built
// for, how many repeatable levels any released version had, and the level files of the two
// lists, plain file names in the same folder.
struct LevelIndex {
    static constexpr const char* kFileName = "levels.json";
    // No real level list comes near this; a longer one is refused.
    static constexpr std::size_t kMaxLevelsPerList = 100;

    float roadWidth = 0.0f;
    int repeatableLevelsEverShipped = 0;
    std::vector<std::filesystem::path> staticLevels;
    std::vector<std::filesystem::path> repeatableLevels;
};

ContentResult<LevelIndex> ReadLevelIndex(const std::filesystem::path& folder, float widestRoad);

// Reads each level file with read(root, fileName); a file with any problem is left out whole
// and its problems are appended.
template <class Level, class Read>
std::vector<Level> ReadLevelFiles(const std::vector<std::filesystem::path>& files, Read read,
                                  std::vector<std::string>& problems) {
    std::vector<Level> levels;
    for (const std::filesystem::path& file : files) {
        const std::string name = file.filename().string();
        auto level = ReadContentFile<Level>(
            file, [&read, &name](const ContentNode& root) { return read(root, name); });
        problems.insert(problems.end(), level.problems.begin(), level.problems.end());
        if (level.value) levels.push_back(std::move(*level.value));
    }
    return levels;
}

// What the level choice needs of the two lists: a static level for a fresh start, two
// repeatable levels for the random phase, and a repeatable list no shorter than one a player's
// save may already point into.
void ValidateLevelLists(std::size_t staticCount, std::size_t repeatableCount,
                        int repeatableLevelsEverShipped, std::vector<std::string>& problems);
