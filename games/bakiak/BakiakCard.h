#pragma once

#include "platform/engine/Color.h"

class SpritePainter;

namespace Tavoro::Bakiak {

// The game's card on the hub: its colour and its picture. Three people in a row on one long pair of
// wooden clogs, on the card's brown.
struct BakiakCard {
    static inline const Color kColor = Color::FromHex(0x8D5524FFu);

    static void Paint(SpritePainter& painter);
};

}  // namespace Tavoro::Bakiak
