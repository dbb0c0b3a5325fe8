#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "presentation/RunnerInterface.h"

namespace Tavoro::BalapKarung {

class GameManager;
class LevelManager;

// The sack race's screen: the runners' panels and labels, and a "Menyerah" control in play,
// the way out of a race that cannot be finished.
using BalapKarungInterface = RunnerInterface;

BalapKarungInterface BuildBalapKarungInterface();

// The labels that name the player's place at the finish: the win panel's title.
std::vector<Ref<Text>> PlaceLabels(const BalapKarungInterface& ui);

// Gives every control its click listener, which calls the level manager or the settings
// controller. Giving up stops the player's racer and ends the level with the game-over sequence;
// once the racer has finished there is nothing left to give up.
void WireBalapKarungInterface(const BalapKarungInterface& ui, LevelManager* level,
                              GameManager* settings);

}  // namespace Tavoro::BalapKarung
