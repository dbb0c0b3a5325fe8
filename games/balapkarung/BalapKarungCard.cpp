/*
 * Paints the card's picture in fractions of its size, with y growing downwards. Later fills cover
 * earlier ones, so the order runs from the shadow through head and sack to the hands and jump
 * marks.
 */
#include "games/balapkarung/BalapKarungCard.h"

#include <algorithm>

#include "platform/engine/Vector2.h"
#include "platform/ui/SpriteFigure.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/SpriteShapes.h"

namespace Tavoro::BalapKarung {

using namespace SpriteShapes;

void BalapKarungCard::Paint(SpritePainter& painter) {
    const Color skin = SpriteFigure::kSkinTone;
    painter.Fill(Color::FromHex(0x00000030), [&](Vector2 p) {
        return Box(p, Vector2(0.55f, 0.95f), Vector2(0.22f, 0.025f), 0.025f);
    });
    painter.Fill(skin, [&](Vector2 p) { return Circle(p, Vector2(0.55f, 0.22f), 0.11f); });
    painter.Fill(Color::FromHex(0xC8A165FF), [&](Vector2 p) {
        return Box(p, Vector2(0.55f, 0.6f), Vector2(0.2f, 0.26f), 0.1f);
    });
    painter.Fill(Color::FromHex(0x8C6A3AFF), [&](Vector2 p) {
        return Box(p, Vector2(0.55f, 0.38f), Vector2(0.2f, 0.03f), 0.02f);
    });
    // Mirrors one hand about the body's middle at x 0.55, giving centres at 0.37 and 0.73.
    for (float side : {-1.0f, 1.0f}) {
        painter.Fill(skin, [&](Vector2 p) {
            return Circle(p, Vector2(0.55f + side * 0.18f, 0.4f), 0.045f);
        });
    }
    // Two arcs around one centre, each sweeping from 99 to 171 degrees, in the band's brown made
    // partly transparent.
    for (float r : {0.12f, 0.2f}) {
        painter.Fill(Color::FromHex(0x8C6A3AB0), [&](Vector2 p) {
            return Arc(p, Vector2(0.3f, 0.75f), r, kPi * 0.55f, kPi * 0.95f, 0.035f);
        });
    }
}

}  // namespace Tavoro::BalapKarung
