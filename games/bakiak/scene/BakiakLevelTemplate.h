#pragma once

#include "games/bakiak/scene/BakiakLevelData.h"
#include "platform/engine/Template.h"

namespace Tavoro::Bakiak {

// A tree by the road, put in place of each "Trees" placeholder.
Template MakeTreeTemplate();

// The level as a template the level controller clones: road pieces on the "Roads" layer,
// counter obstacles, coins, the finish line, and the placeholders the build replaces by
// waiting people ("BodyCollect"), spectators ("Strangers") and trees ("Trees").
Template MakeLevelTemplate(const LevelData& level, float roadWidth);

}  // namespace Tavoro::Bakiak
