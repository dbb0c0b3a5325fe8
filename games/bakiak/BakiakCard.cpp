/*
 * Draws the hub card's picture in coordinates that are fractions of the card. The long board is
 * painted before the loop adds each figure and its strap.
 */
#include "games/bakiak/BakiakCard.h"

#include <algorithm>

#include "platform/engine/Vector2.h"
#include "platform/ui/SpriteFigure.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/SpriteShapes.h"

namespace Tavoro::Bakiak {

using namespace SpriteShapes;

void BakiakCard::Paint(SpritePainter& painter) {
    const Color wood = Color::FromHex(0x8B5A2BFF);
    const Color flagRed = Color::FromHex(0xD62828FF);
    painter.Fill(wood, [&](Vector2 p) {
        return Box(p, Vector2(0.5f, 0.95f), Vector2(0.46f, 0.035f), 0.02f);
    });
    const Color shirts[] = {flagRed, Color::white(), flagRed};
    for (int i = 0; i < 3; ++i) {
        // Gives 0.2, 0.5 and 0.8, so the middle figure, the white one, stands at the board's own x
        // of 0.5.
        const float x = 0.2f + 0.3f * static_cast<float>(i);
        SpriteFigure{shirts[i], Color::FromHex(0x3D3D3DFF)}.Paint(painter, x, 0.9f, 0.55f);
        painter.Fill(Color::FromHex(0x5A3A1AFF), [&](Vector2 p) {
            return Box(p, Vector2(x, 0.91f), Vector2(0.09f, 0.015f), 0.01f);
        });
    }
}

}  // namespace Tavoro::Bakiak
