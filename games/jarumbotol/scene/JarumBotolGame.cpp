/*
 * Describes the game as values and callbacks, so a scene or a bot is made only when its callback
 * runs. buildScene takes the overload without arguments, which gives three opponents.
 */
#include "games/jarumbotol/scene/JarumBotolGame.h"

#include "games/jarumbotol/JarumBotolBot.h"
#include "games/jarumbotol/JarumBotolCard.h"
#include "games/jarumbotol/scene/JarumBotolScene.h"

GameEntry JarumBotolGame() {
    return GameEntry{
        .id = "jarumbotol",
        .caption = "Paku Botol",
        .cardColor = Tavoro::JarumBotol::JarumBotolCard::kColor,
        .paintCard = Tavoro::JarumBotol::JarumBotolCard::Paint,
        .sceneIndex = 5,
        .sceneName = "JarumBotol",
        .buildScene = [] { BuildJarumBotolScene(); },
        // The lanes, names and timings are all built in code; no content file is read.
        .checkContent = [] { return std::vector<std::string>{}; },
        .makeBot = [](InputState& pointer) -> std::unique_ptr<AutoplayBot> {
            // Each call makes a new bot that the caller owns, built on the caller's own
            // InputState.
            return std::make_unique<Tavoro::JarumBotol::JarumBotolBot>(pointer);
        },
        .leaderboard = "Paku Botol",
        .landscape = true,
    };
}
