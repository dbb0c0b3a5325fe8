#pragma once

#include "core/SettingsController.h"

namespace Tavoro::JarumBotol {

// Jarum Botol's settings buttons: no leaderboard button, and the background music follows the
// sound switch at once.
class GameManager : public SettingsController {
public:
    GameManager() : SettingsController(Options{.musicFollowsSound = true}) {}
};

}  // namespace Tavoro::JarumBotol
