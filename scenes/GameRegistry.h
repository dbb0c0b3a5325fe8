#pragma once

#include <string_view>
#include <vector>

#include "core/GameEntry.h"

// Every game of the bundle, in the hub's order. A game is added by its folders and one line in
// this list: the scene list, the hub's cards, --autoplay and the content test all read it.
const std::vector<GameEntry>& RegisteredGames();

// Another list of games in place of the built-in one for as long as it lives (a test's hub with
// a fifth game); the list it replaced comes back when it ends. One at a time, on the main thread.
class ScopedGameRegistry {
public:
    explicit ScopedGameRegistry(std::vector<GameEntry> games);
    ~ScopedGameRegistry();
    ScopedGameRegistry(const ScopedGameRegistry&) = delete;
    ScopedGameRegistry& operator=(const ScopedGameRegistry&) = delete;

private:
    std::vector<GameEntry> games_;
    const std::vector<GameEntry>* replaced_;
};

// The registered game whose scene has this index, or nullptr.
const GameEntry* GameAtScene(int sceneIndex);

// The name of a game's card on the hub: its scene name and "Button", as "BakiakButton".
std::string HubButtonName(const GameEntry& game);

// The sprite name of a game's card picture, painted by its entry: "game/" and its id.
std::string CardPictureName(const GameEntry& game);
