#pragma once

#include "presentation/ItemCollectUI.h"

namespace Tavoro::BalapKarung {

// Balap Karung's collect effects are the shared ones.
using ::ItemCollectAnimType;
using ::ItemCollectContentType;
using ::ItemCollectFollowSpace;
using ::ItemCollectUI;

}  // namespace Tavoro::BalapKarung
