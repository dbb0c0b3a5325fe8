#include "scenes/HubLayout.h"

#include <algorithm>
#include <cmath>

#include "scenes/CrossPromoPanel.h"

namespace {

// A card at its full size, the room its region leaves it and what must fit under the grid.
struct CardRoom {
    Vector2 fullSize;
    int captionSize;
    float top;
    float width;
    float below;
};

// Upright, the shop and the cross-promotion panel in its room stand under the cards.
constexpr CardRoom kUpright{{164.0f, 128.0f},
                            20,
                            150.0f,
                            360.0f,
                            HubLayout::kCardGap + HubLayout::kShopHeight + HubLayout::kCardGap +
                                kCrossPromoPanelHeight + HubLayout::kMargin};
// Wide, only the shop: the promotion stands at the right of the cards' region.
constexpr CardRoom kWide{{112.0f, 130.0f},
                         15,
                         112.0f,
                         488.0f,
                         HubLayout::kCardGap + HubLayout::kShopHeight + HubLayout::kMargin};

float Span(int count, float size) {
    return static_cast<float>(count) * size + static_cast<float>(count - 1) * HubLayout::kCardGap;
}

// How much a card of the room may grow in a grid of columns by rows, at most 1.
float Fit(const CardRoom& room, float height, int columns, int rows) {
    const float across = (room.width - HubLayout::kCardGap - Span(columns, 0.0f)) /
                         (static_cast<float>(columns) * room.fullSize.x);
    const float down = (height - Span(rows, 0.0f)) / (static_cast<float>(rows) * room.fullSize.y);
    return std::min({1.0f, across, down});
}

}  // namespace

HubLayout HubLayout::For(bool wide, float safeHeight, int cards) {
    const CardRoom& room = wide ? kWide : kUpright;
    const int count = std::max(cards, 1);
    const float height = safeHeight - room.top - room.below;
    HubLayout layout;
    layout.wide = wide;
    layout.cardsTop = room.top;
    layout.cardsWidth = room.width;
    float best = -1.0f;
    for (int columns = 1; columns <= count; ++columns) {
        const int rows = (count + columns - 1) / columns;
        const float fit = Fit(room, height, columns, rows);
        // Columns grow and rows shrink, so a tie goes to the later, flatter grid.
        if (fit < best - 1e-4f) continue;
        best = fit;
        layout.columns = columns;
        layout.rows = rows;
    }
    const float scale = std::max(best, 0.0f);
    layout.cardSize = room.fullSize * scale;
    layout.captionSize = static_cast<int>(std::floor(static_cast<float>(room.captionSize) * scale));
    return layout;
}

float HubLayout::shopTop() const {
    return cardsTop + Span(rows, cardSize.y) + kCardGap;
}

Vector2 HubLayout::CardCorner(int i, int cards) const {
    const int row = i / columns;
    const int inRow = std::min(columns, cards - row * columns);
    const int column = i % columns;
    const float x =
        -Span(inRow, cardSize.x) * 0.5f + static_cast<float>(column) * (cardSize.x + kCardGap);
    const float y = -cardsTop - static_cast<float>(row) * (cardSize.y + kCardGap);
    return {x, y};
}
