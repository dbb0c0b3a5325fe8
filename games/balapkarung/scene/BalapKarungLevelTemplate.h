#pragma once

#include "games/balapkarung/scene/BalapKarungLevelData.h"
#include "platform/engine/Template.h"

namespace Tavoro::BalapKarung {

// A level as the race needs it: the road pieces (tagged "Road", on the layer "Roads") with
// grass banks and side rails, the pushback gates, the brick walls, the coins, the "Strangers"
// placeholders beside the road, the finish line and a barrier behind the start and at the end of
// the run-out.
Template MakeLevelTemplate(const LevelData& level);

}  // namespace Tavoro::BalapKarung
