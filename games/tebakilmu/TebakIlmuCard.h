#pragma once

#include "platform/engine/Color.h"

class SpritePainter;

namespace Tavoro::TebakIlmu {

// The game's card on the hub: its colour and its picture. A question in a speech bubble over four
// answer buttons.
struct TebakIlmuCard {
    static inline const Color kColor = Color::FromHex(0x6A4C93FFu);

    static void Paint(SpritePainter& painter);
};

}  // namespace Tavoro::TebakIlmu
