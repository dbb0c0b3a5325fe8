/*
 * Reads a runner's level index and checks that its lists are long enough for the level choice.
 * ReadLevelIndex passes ReadIndex as the parsing callback to ReadKeptContentFile.
 * ValidateLevelLists sees only counts and appends to the caller's problems, so it can run after
 * the level files themselves have been read.
 */
#include "core/LevelIndex.h"

namespace {

LevelIndex ReadIndex(const ContentNode& root, const std::filesystem::path& folder,
                     float widestRoad) {
    LevelIndex index;
    if (!root.RequireObject()) return index;
    index.roadWidth = root["roadWidth"].Number(1.0f, widestRoad);
    index.repeatableLevelsEverShipped = root["repeatableLevelsEverShipped"].Integer(
        0, static_cast<int>(LevelIndex::kMaxLevelsPerList));
    // The list reader needs a path for every entry, so a name that ContentFileIn gives no path for
    // becomes an empty one.
    const auto readName = [&folder](const ContentNode& node) {
        return ContentFileIn(folder, node).value_or(std::filesystem::path());
    };
    index.staticLevels =
        root["staticLevels"].List<std::filesystem::path>(LevelIndex::kMaxLevelsPerList, readName);
    index.repeatableLevels = root["repeatableLevels"].List<std::filesystem::path>(
        LevelIndex::kMaxLevelsPerList, readName);
    return index;
}

}  // namespace

ContentResult<LevelIndex> ReadLevelIndex(const std::filesystem::path& folder, float widestRoad) {
    // The file's path names its folder; the widest road is the one thing besides it the
    // index is read with.
    const std::string reader = "level index, roads up to " + DescribeNumber(widestRoad);
    // The limit is part of the reader text so that an index kept under one road limit is not
    // reused for another.
    return ReadKeptContentFile<LevelIndex>(folder / LevelIndex::kFileName, reader,
                                           [&folder, widestRoad](const ContentNode& root) {
                                               return ReadIndex(root, folder, widestRoad);
                                           });
}

void ValidateLevelLists(std::size_t staticCount, std::size_t repeatableCount,
                        int repeatableLevelsEverShipped, std::vector<std::string>& problems) {
    if (staticCount == 0) problems.push_back("no static level for a fresh start");
    if (repeatableCount < 2) {
        problems.push_back("fewer than two repeatable levels: the random phase needs two");
    }
    // With 12 ever shipped, 11 levels are reported and 12 or more pass. The cast keeps the
    // comparison signed.
    if (static_cast<int>(repeatableCount) < repeatableLevelsEverShipped) {
        problems.push_back("only " + std::to_string(repeatableCount) +
                           " repeatable levels, but saves may point at any of " +
                           std::to_string(repeatableLevelsEverShipped));
    }
}
