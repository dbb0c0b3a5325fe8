#pragma once

#include "core/SettingsController.h"

namespace Tavoro::BalapKarung {

// Balap Karung's settings buttons, with the leaderboard.
class GameManager : public SettingsController {
public:
    GameManager() : SettingsController(Options{.musicFollowsSound = false}) {}
    using SettingsController::Leaderboard;
};

}  // namespace Tavoro::BalapKarung
