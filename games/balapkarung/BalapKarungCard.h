#pragma once

#include "platform/engine/Color.h"

class SpritePainter;

namespace Tavoro::BalapKarung {

// The game's card on the hub: its colour and its picture. A racer hopping in a sack, with the marks
// of the jump behind.
struct BalapKarungCard {
    static inline const Color kColor = Color::FromHex(0xE76F51FFu);

    static void Paint(SpritePainter& painter);
};

}  // namespace Tavoro::BalapKarung
