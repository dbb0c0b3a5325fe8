#pragma once

#include "platform/engine/Color.h"

class SpritePainter;

// A person standing, seen from the front: legs, trunk with arms, head. Skin thumbnails wear it,
// and a game's card may paint a few.
struct SpriteFigure {
    static inline const Color kSkinTone = Color::FromHex(0xE0AC69FF);

    Color shirt;
    Color trousers;
    Color skin = kSkinTone;

    // At scale 1 the figure stands with its feet at 0.92 and its head's centre at 0.24 (picture
    // units, y down); scaled, it keeps its feet at feet. x is the middle of its body.
    void Paint(SpritePainter& painter, float x, float feet, float scale) const;
};
