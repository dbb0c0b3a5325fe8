/*
 * Builds the figure from overlapping fills, each laid over the last, so their order decides what
 * hides what. The loop paints leg, arm and hand for both sides; trunk and head follow.
 */
#include "platform/ui/SpriteFigure.h"

#include "platform/engine/Vector2.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/SpriteShapes.h"

void SpriteFigure::Paint(SpritePainter& painter, float x, float feet, float scale) const {
    using namespace SpriteShapes;
    // Scaling is about the feet at 0.92: with scale 0.5 and feet 0.8, the head's 0.24 lands at 0.8
    // - 0.68 * 0.5 = 0.46.
    auto at = [&](float dx, float y) {
        return Vector2(x + dx * scale, feet - (0.92f - y) * scale);
    };
    for (float side : {-1.0f, 1.0f}) {
        painter.Fill(trousers, [&](Vector2 p) {
            return Box(p, at(side * 0.075f, 0.78f), Vector2(0.06f, 0.14f) * scale, 0.02f * scale);
        });
        painter.Fill(shirt, [&](Vector2 p) {
            return Box(p, at(side * 0.21f, 0.5f), Vector2(0.05f, 0.14f) * scale, 0.04f * scale);
        });
        painter.Fill(skin,
                     [&](Vector2 p) { return Circle(p, at(side * 0.21f, 0.66f), 0.045f * scale); });
    }
    // Comes after the legs, whose tops at 0.64 it covers down to 0.67.
    painter.Fill(shirt, [&](Vector2 p) {
        return Box(p, at(0.0f, 0.5f), Vector2(0.17f, 0.17f) * scale, 0.05f * scale);
    });
    painter.Fill(skin, [&](Vector2 p) { return Circle(p, at(0.0f, 0.24f), 0.12f * scale); });
}
