/*
 * Describes Balap Karung as one GameEntry: its identity and scene, plus the functions that build
 * the scene, check the shipped levels and make a bot.
 */
#include "scenes/balapkarung/BalapKarungGame.h"

#include "games/balapkarung/BalapKarungBot.h"
#include "scenes/balapkarung/BalapKarungLevelData.h"
#include "scenes/balapkarung/BalapKarungScene.h"

GameEntry BalapKarungGame() {
    return GameEntry{
        .id = "balapkarung",
        .caption = "Balap Karung",
        .sceneIndex = 4,
        .sceneName = "BalapKarung",
        .buildScene = [] { BuildBalapKarungScene(); },
        .checkContent = Tavoro::BalapKarung::CheckShippedLevels,
        .makeBot = [](InputState& pointer) -> std::unique_ptr<AutoplayBot> {
            // Every call makes a new bot for the given pointer, and the caller owns it.
            return std::make_unique<Tavoro::BalapKarung::BalapKarungBot>(pointer);
        },
        .leaderboard = "Balap Karung",
    };
}
