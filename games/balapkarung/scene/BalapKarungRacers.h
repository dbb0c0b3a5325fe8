#pragma once

#include <memory>

#include "platform/engine/Template.h"
#include "platform/engine/Vector3.h"

struct AnimatorController;

namespace Tavoro::BalapKarung {

// Where each racer waits at the start: the player in the left lane, the opponent in the right.
inline constexpr float kPlayerLaneX = -1.25f;
inline constexpr float kOpponentLaneX = 1.25f;

// The racers' animation controller: the idles, the hop, the dance of the first racer home and
// the two sad endings, each state reached by the trigger of its name.
std::shared_ptr<const AnimatorController> RacerAnimator();

// A racer in its sack: a capsule body on the racer's object that physics keeps from spinning
// (only the lean turns it) and in its lane, the model at child 0 with its mesh holder at child 0
// of that, and the sack "Karung" beside it. The player's sack wears the flag's red and white.
Template MakePlayerTemplate();
Template MakeOpponentTemplate();

}  // namespace Tavoro::BalapKarung
