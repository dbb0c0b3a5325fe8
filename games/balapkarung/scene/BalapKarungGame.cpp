/*
 * Describes the game to its host as one GameEntry: names, card, scene and callbacks. The scene and
 * the bot are built only when their callbacks run.
 */
#include "games/balapkarung/scene/BalapKarungGame.h"

#include "games/balapkarung/BalapKarungBot.h"
#include "games/balapkarung/BalapKarungCard.h"
#include "games/balapkarung/scene/BalapKarungLevelData.h"
#include "games/balapkarung/scene/BalapKarungScene.h"

GameEntry BalapKarungGame() {
    // The id matches LevelManager's GameId, and the leaderboard its kLeaderboard, so each pair
    // must change together.
    return GameEntry{
        .id = "balapkarung",
        .caption = "Balap Karung",
        .cardColor = Tavoro::BalapKarung::BalapKarungCard::kColor,
        .paintCard = Tavoro::BalapKarung::BalapKarungCard::Paint,
        .sceneIndex = 4,
        .sceneName = "BalapKarung",
        .buildScene = [] { BuildBalapKarungScene(); },
        .checkContent = Tavoro::BalapKarung::CheckShippedLevels,
        .makeBot = [](InputState& pointer) -> std::unique_ptr<AutoplayBot> {
            return std::make_unique<Tavoro::BalapKarung::BalapKarungBot>(pointer);
        },
        .leaderboard = "Balap Karung",
    };
}
