#pragma once

#include <filesystem>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/LevelSet.h"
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
// and its problems are appended. A file read before with the same text is not parsed again:
// each game reads its own level type one way, so the type names the reader.
template <class Level, class Read>
std::vector<Level> ReadLevelFiles(const std::vector<std::filesystem::path>& files, Read read,
                                  std::vector<std::string>& problems) {
    std::vector<Level> levels;
    for (const std::filesystem::path& file : files) {
        const std::string name = file.filename().string();
        auto level = ReadKeptContentFile<Level>(
            file, typeid(Level).name(),
            [&read, &name](const ContentNode& root) { return read(root, name); });
        problems.insert(problems.end(), level.problems.begin(), level.problems.end());
        if (level.value) levels.push_back(std::move(*level.value));
    }
    return levels;
}

// A runner's level folder read into its level set: every problem is kept in loaded.problems,
// an index with any problem gives no levels, and each level file is read by
// read(root, fileName) whole or left out.
template <class Level, class Read>
LoadedLevelSet<Level> LoadLevelFolder(const std::filesystem::path& folder, float widestRoad,
                                      Read read) {
    LoadedLevelSet<Level> loaded;
    auto index = ReadLevelIndex(folder, widestRoad);
    loaded.problems = std::move(index.problems);
    if (!index.value) return loaded;
    LevelSet<Level>& set = loaded.levels;
    set.roadWidth = index.value->roadWidth;
    set.repeatableLevelsEverShipped = index.value->repeatableLevelsEverShipped;
    set.staticLevels = ReadLevelFiles<Level>(index.value->staticLevels, read, loaded.problems);
    set.repeatableLevels =
        ReadLevelFiles<Level>(index.value->repeatableLevels, read, loaded.problems);
    return loaded;
}

// Every problem of a loaded level set: those of reading it, then those validate finds.
template <class Level, class Validate>
std::vector<std::string> LevelProblems(const LoadedLevelSet<Level>& loaded, Validate validate) {
    std::vector<std::string> problems = loaded.problems;
    const std::vector<std::string> invalid = validate(loaded.levels);
    problems.insert(problems.end(), invalid.begin(), invalid.end());
    return problems;
}

// The levels of loaded when neither reading them nor validate found a problem; otherwise the
// built-in ones, with one log line naming the refused folder.
template <class Level, class Validate, class BuiltIn>
LevelSet<Level> LevelsOrBuiltIn(LoadedLevelSet<Level> loaded, Validate validate,
                                const std::string& name, BuiltIn builtIn) {
    const std::vector<std::string> problems = LevelProblems(loaded, validate);
    if (problems.empty()) return std::move(loaded.levels);
    LogRefusedContent(name, problems);
    return builtIn();
}

// What the level choice needs of the two lists: a static level for a fresh start, two
// repeatable levels for the random phase, and a repeatable list no shorter than one a player's
// save may already point into.
void ValidateLevelLists(std::size_t staticCount, std::size_t repeatableCount,
                        int repeatableLevelsEverShipped, std::vector<std::string>& problems);
