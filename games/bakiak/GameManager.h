#pragma once

#include "core/SettingsController.h"

namespace Tavoro::Bakiak {

// Bakiak's settings buttons, with the leaderboard.
class GameManager : public SettingsController {
public:
    GameManager() : SettingsController(Options{.musicFollowsSound = false}) {}
    using SettingsController::Leaderboard;
};

}  // namespace Tavoro::Bakiak
