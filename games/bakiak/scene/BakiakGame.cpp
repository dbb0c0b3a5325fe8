/*
 * Fills in the registry's entry for Bakiak. Building the scene, checking the levels and making the
 * bot are handed over as callables, so creating the entry runs none of them.
 */
#include "games/bakiak/scene/BakiakGame.h"

#include "core/LevelIndex.h"
#include "games/bakiak/BakiakBot.h"
#include "games/bakiak/BakiakCard.h"
#include "games/bakiak/scene/BakiakLevelData.h"
#include "games/bakiak/scene/BakiakScene.h"

namespace {

// Checks the level files directly rather than through ShippedOrBuiltInLevels, whose fallback set
// would stand in for broken ones.
std::vector<std::string> CheckBakiakLevels() {
    using namespace Tavoro::Bakiak;
    return LevelProblems(LoadLevelSet(LevelFolder()), ValidateLevelSet);
}

}  // namespace

GameEntry BakiakGame() {
    return GameEntry{
        .id = "bakiak",
        .caption = "Bakiak",
        .cardColor = Tavoro::Bakiak::BakiakCard::kColor,
        .paintCard = Tavoro::Bakiak::BakiakCard::Paint,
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
