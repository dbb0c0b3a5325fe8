/*
 * Answers which games exist through one pointer: null means the built-in list, otherwise the list
 * of the innermost live override. Lookups go through the same function, so an override reaches
 * them too.
 */
#include "scenes/GameRegistry.h"

#include <utility>

#include "games/bakiak/scene/BakiakGame.h"
#include "games/balapkarung/scene/BalapKarungGame.h"
#include "games/jarumbotol/scene/JarumBotolGame.h"
#include "games/tebakilmu/scene/TebakIlmuGame.h"

namespace {

const std::vector<GameEntry>& BuiltInGames() {
    static const std::vector<GameEntry> games = {
        BakiakGame(),
        BalapKarungGame(),
        JarumBotolGame(),
        TebakIlmuGame(),
    };
    return games;
}

const std::vector<GameEntry>* current = nullptr;

}  // namespace

const std::vector<GameEntry>& RegisteredGames() {
    return current ? *current : BuiltInGames();
}

// The old pointer is saved before the body replaces it, so nested overrides must end in reverse
// order.
ScopedGameRegistry::ScopedGameRegistry(std::vector<GameEntry> games)
    : games_(std::move(games)), replaced_(current) {
    current = &games_;
}

ScopedGameRegistry::~ScopedGameRegistry() {
    current = replaced_;
}

// The first match wins, and the pointer lasts only as long as the list it came from.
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
