#pragma once

#include "platform/engine/Vector2.h"

// Where the parts of the hub go for a number of game cards, in canvas units from the top of the
// safe area (the screen above the banner's strip). Upright, the cards stand in a grid across the
// whole width, the shop under them and the cross-promotion room under the shop; wide, the grid
// fills a region along the left edge with the shop under it, the promotion room at the right.
// The grid takes the number of columns that lets its cards be largest, never past their full
// size (on a tie, the one with fewer rows), and shrinks a card whole, its name with it, when
// the room is short: four games keep two rows of two upright and one row of four wide.
struct HubLayout {
    static constexpr float kCardGap = 10.0f;
    static constexpr float kShopHeight = 46.0f;
    static constexpr float kMargin = 8.0f;

    bool wide = false;
    int columns = 1;
    int rows = 1;
    Vector2 cardSize;
    int captionSize = 0;
    float cardsTop = 0.0f;
    float cardsWidth = 0.0f;  // the width of the cards' region: the reference width upright

    // For cards cards on a safe area safeHeight tall.
    static HubLayout For(bool wide, float safeHeight, int cards);

    // Where the middle of the cards' region lies: the anchor's x, and the offset from it.
    float anchorX() const { return wide ? 0.0f : 0.5f; }
    float middle() const { return wide ? cardsWidth * 0.5f : 0.0f; }
    // The top of the shop's button, a gap under the last row.
    float shopTop() const;
    // The offset of card i's top-left corner from the top of its region's middle.
    Vector2 CardCorner(int i, int cards) const;
};
