#include "scenes/GameRegistry.h"

#include "games/bakiak/scene/BakiakGame.h"
#include "games/balapkarung/scene/BalapKarungGame.h"
#include "games/jarumbotol/scene/JarumBotolGame.h"
#include "games/tebakilmu/scene/TebakIlmuGame.h"

const std::vector<GameEntry>& RegisteredGames() {
    static const std::vector<GameEntry> games = {
        BakiakGame(),
        BalapKarungGame(),
        JarumBotolGame(),
        TebakIlmuGame(),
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

std::string CardPictureName(const GameEntry& game) {
    return "game/" + game.id;
}
