#include "scenes/GameRegistry.h"

#include "scenes/bakiak/BakiakGame.h"

const std::vector<GameEntry>& RegisteredGames() {
    static const std::vector<GameEntry> games = {
        BakiakGame(),
    };
    return games;
}

const GameEntry* GameAtScene(int sceneIndex) {
    for (const GameEntry& game : RegisteredGames()) {
        if (game.sceneIndex == sceneIndex) return &game;
    }
    return nullptr;
}

std::string HubButtonName(const GameEntry& game) {
    return game.sceneName + "Button";
}
