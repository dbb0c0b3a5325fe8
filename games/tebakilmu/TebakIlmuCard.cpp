/*
 * Paints the card's picture in layers, back to front, in coordinates that run from 0 to 1 with y
 * downwards. Each layer is a shape function of the point, filled with one colour.
 */
#include "games/tebakilmu/TebakIlmuCard.h"

#include <algorithm>

#include "platform/engine/Vector2.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/SpriteShapes.h"

namespace Tavoro::TebakIlmu {

using namespace SpriteShapes;

void TebakIlmuCard::Paint(SpritePainter& painter) {
    painter.Fill(Color::white(), [&](Vector2 p) {
        // The smaller of two distances joins the shapes, so bubble and tail fill as one outline.
        return std::min(Box(p, Vector2(0.5f, 0.38f), Vector2(0.36f, 0.3f), 0.1f),
                        Convex(p, {{0.26f, 0.6f}, {0.4f, 0.6f}, {0.22f, 0.74f}}));
    });
    const Color ink = Color::FromHex(0x6A4C93FF);
    painter.Fill(ink, [&](Vector2 p) {
        // The arc's lowest point is at y 0.28 + 0.1 = 0.38, where the stem begins, so the hook
        // runs into it.
        return std::min({Arc(p, Vector2(0.5f, 0.28f), 0.1f, kPi, kPi * 2.45f, 0.06f),
                         Segment(p, Vector2(0.5f, 0.38f), Vector2(0.5f, 0.45f), 0.06f),
                         Circle(p, Vector2(0.5f, 0.56f), 0.04f)});
    });
    const Color answers[] = {Color::FromHex(0x4C956CFF), Color::FromHex(0xF4A300FF),
                             Color::FromHex(0x1D70A2FF), Color::FromHex(0xD62828FF)};
    for (int i = 0; i < 4; ++i) {
        const float x = 0.2f + 0.2f * static_cast<float>(i);
        painter.Fill(answers[i], [&](Vector2 p) {
            return Box(p, Vector2(x, 0.88f), Vector2(0.08f, 0.07f), 0.03f);
        });
    }
}

}  // namespace Tavoro::TebakIlmu
