/*
 * Describes the Bakiak game as one entry: its names, its scene and three callbacks. Nothing is
 * built or read when the entry is made; the scene, the level check and the bot come about only
 * when their callback is called.
 */
#include "scenes/bakiak/BakiakGame.h"

#include "games/bakiak/BakiakBot.h"
#include "scenes/bakiak/BakiakLevelData.h"
#include "scenes/bakiak/BakiakScene.h"

namespace {

std::vector<std::string> CheckBakiakLevels() {
    using namespace Tavoro::Bakiak;
    LoadedLevelSet loaded = LoadLevelSet(LevelFolder());
    const std::vector<std::string> invalid = ValidateLevelSet(loaded.levels);
    // Reading problems stay first in the list, followed by what validation finds in the levels
    // that did load.
    loaded.problems.insert(loaded.problems.end(), invalid.begin(), invalid.end());
    return loaded.problems;
}

}  // namespace

GameEntry BakiakGame() {
    return GameEntry{
        .id = "bakiak",
        .caption = "Bakiak",
        .sceneIndex = 2,
        .sceneName = "Bakiak",
        .buildScene = [] { BuildBakiakScene(); },
        .checkContent = CheckBakiakLevels,
        .makeBot = [](InputState& pointer) -> std::unique_ptr<AutoplayBot> {
            return std::make_unique<Tavoro::Bakiak::BakiakBot>(pointer);
        },
        .leaderboard = "Bakiak",
    };
}
