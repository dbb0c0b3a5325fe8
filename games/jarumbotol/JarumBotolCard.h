#pragma once

#include "platform/engine/Color.h"

class SpritePainter;

namespace Tavoro::JarumBotol {

// The game's card on the hub: its colour and its picture. A bottle with a nail swinging on its rope
// above the neck.
struct JarumBotolCard {
    static inline const Color kColor = Color::FromHex(0x2A9D8FFFu);

    static void Paint(SpritePainter& painter);
};

}  // namespace Tavoro::JarumBotol
