/*
 * Keeps the game entries in one static vector, built on the first call, which the lookup by scene
 * index searches.
 */
#include "scenes/GameRegistry.h"

#include "scenes/bakiak/BakiakGame.h"
#include "scenes/balapkarung/BalapKarungGame.h"
#include "scenes/jarumbotol/JarumBotolGame.h"
#include "scenes/tebakilmu/TebakIlmuGame.h"

const std::vector<GameEntry>& RegisteredGames() {
    static const std::vector<GameEntry> games = {
        BakiakGame(),
        BalapKarungGame(),
        JarumBotolGame(),
        TebakIlmuGame(),
    };
    return games;
}

// The pointer leads into that static vector, so callers may keep it but must not delete it. The
// first match wins.
const GameEntry* GameAtScene(int sceneIndex) {
    for (const GameEntry& game : RegisteredGames()) {
        if (game.sceneIndex == sceneIndex) return &game;
    }
    return nullptr;
}

std::string HubButtonName(const GameEntry& game) {
    return game.sceneName + "Button";
}
