/*
 * Paints the card's picture as four fills from back to front, bottle, highlight, rope and nail,
 * with y growing downward, so the order of the fills decides what covers what.
 */
#include "games/jarumbotol/JarumBotolCard.h"

#include <algorithm>

#include "platform/engine/Vector2.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/SpriteShapes.h"

namespace Tavoro::JarumBotol {

using namespace SpriteShapes;

void JarumBotolCard::Paint(SpritePainter& painter) {
    const Color glass = Color::FromHex(0x2E9E5BFF);
    painter.Fill(glass, [&](Vector2 p) {
        return Box(p, Vector2(0.5f, 0.75f), Vector2(0.15f, 0.21f), 0.07f);
    });
    painter.Fill(glass, [&](Vector2 p) {
        return Box(p, Vector2(0.5f, 0.49f), Vector2(0.055f, 0.09f), 0.02f);
    });
    painter.Fill(Color::FromHex(0xFFFFFF60), [&](Vector2 p) {
        return Box(p, Vector2(0.42f, 0.75f), Vector2(0.025f, 0.14f), 0.02f);
    });
    painter.Fill(Color::FromHex(0x3A2A1AFF), [&](Vector2 p) {
        return Segment(p, Vector2(0.36f, 0.0f), Vector2(0.47f, 0.2f), 0.02f);
    });
    const Color steel = Color::FromHex(0x9AA5B1FF);
    painter.Fill(steel, [&](Vector2 p) {
        // The smallest of the three distances is the union of shank, head and point, which makes
        // the nail one fill. Its point ends at y 0.38, just above the neck's top at 0.40.
        return std::min({Segment(p, Vector2(0.47f, 0.2f), Vector2(0.49f, 0.33f), 0.035f),
                         Box(p, Vector2(0.47f, 0.2f), Vector2(0.05f, 0.015f), 0.01f),
                         Convex(p, {{0.473f, 0.33f}, {0.507f, 0.33f}, {0.493f, 0.38f}})});
    });
}

}  // namespace Tavoro::JarumBotol
