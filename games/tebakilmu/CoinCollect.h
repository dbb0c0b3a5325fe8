#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class RectTransform;

namespace Tavoro::TebakIlmu {

// One coin in flight from a right answer to the coin counter. It lands when Tick reaches 1,
// one second after it was cloned, and then adds CoinCount coins to the saved total.
struct CoinCollect {
    Ref<RectTransform> Coin;
    int CoinCount = 1;
    float Tick = 0.0f;
    Vector3 StartPos;
    Color StartColor;
};

}  // namespace Tavoro::TebakIlmu
