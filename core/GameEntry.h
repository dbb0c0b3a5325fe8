#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/AutoplayBot.h"

class InputState;

// What the rest of the program knows of one game: the scene list builds its scene, the hub shows
// its card, --autoplay asks it for a bot and the content test runs its checks.
struct GameEntry {
    std::string id;         // "bakiak": the bot's log lines and the hub's button name start so
    std::string caption;    // the player-facing name on the hub's card
    int sceneIndex = -1;    // its place in the scene list
    std::string sceneName;  // the scene's name in the log
    std::function<void()> buildScene;
    // Every problem in the game's shipped content; empty when it is sound.
    std::function<std::vector<std::string>()> checkContent;
    std::function<std::unique_ptr<AutoplayBot>(InputState& pointer)> makeBot;
    std::string leaderboard;
    bool landscape = false;  // the screen turns while this game's scene is open
};
