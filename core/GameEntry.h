#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/AutoplayBot.h"
#include "platform/engine/Color.h"

class InputState;
class SpritePainter;

// What the rest of the program knows of one game: the scene list builds its scene, the hub shows
// its card, --autoplay asks it for a bot and the content test runs its checks.
struct GameEntry {
    std::string id;       // "bakiak": the bot's log lines and the hub's button name start so
    std::string caption;  // the player-facing name on the hub's card
    Color cardColor;      // the hub's card behind its picture and name
    // Paints the card's picture, a small scene of the game, at whatever size the hub shows it.
    std::function<void(SpritePainter&)> paintCard;
    int sceneIndex = -1;    // its place in the scene list
    std::string sceneName;  // the scene's name in the log
    std::function<void()> buildScene;
    // Every problem in the game's shipped content; empty when it is sound.
    std::function<std::vector<std::string>()> checkContent;
    std::function<std::unique_ptr<AutoplayBot>(InputState& pointer)> makeBot;
    std::string leaderboard;
    bool landscape = false;  // the screen turns while this game's scene is open
};
