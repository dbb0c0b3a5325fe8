#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Rect.h"
#include "scenes/CrossPromoPanel.h"
#include "scenes/HubLayout.h"

namespace {

// The safe areas' heights in canvas units of the narrow phone, the desktop window (upright), the
// wide window and a square one, the shortest an upright canvas gets (its banner strip is tallest).
struct Room {
    const char* name;
    bool wide;
    float safeHeight;
};
const Room kRooms[] = {{"300x900", false, 1024.0f},
                       {"405x810", false, 663.75f},
                       {"800x500", true, 380.0f},
                       {"720x720", false, 607.5f}};

// Card i's rectangle in the cards' region, y growing downwards from the safe area's top.
Rect CardRect(const HubLayout& layout, int i, int cards) {
    const Vector2 corner = layout.CardCorner(i, cards);
    const float left = (layout.wide ? layout.middle() : layout.cardsWidth * 0.5f) + corner.x;
    return Rect(left, -corner.y, layout.cardSize.x, layout.cardSize.y);
}

TEST(HubLayoutTest, FourGamesKeepTheirFullCardsInTwoRowsUprightAndOneRowWide) {
    const HubLayout upright = HubLayout::For(false, 663.75f, 4);
    EXPECT_EQ(upright.columns, 2);
    EXPECT_EQ(upright.rows, 2);
    EXPECT_EQ(upright.cardSize, Vector2(164, 128));
    EXPECT_EQ(upright.captionSize, 20);
    EXPECT_EQ(upright.shopTop(), 150 + 128 * 2 + 10 + 10);
    const HubLayout wide = HubLayout::For(true, 380.0f, 4);
    EXPECT_EQ(wide.columns, 4);
    EXPECT_EQ(wide.rows, 1);
    EXPECT_EQ(wide.cardSize, Vector2(112, 130));
    EXPECT_EQ(wide.captionSize, 15);
    EXPECT_EQ(wide.shopTop(), 112 + 130 + 10);
}

// From one game to a dozen: every card in its region and clear of the others, the shop and (on
// an upright screen) the promotion panel's room under the grid inside the safe area, and a
// caption still large enough to read.
TEST(HubLayoutTest, AnyNumberOfGamesFitsTheRoomWithoutOverlaps) {
    for (const Room& room : kRooms) {
        for (int cards = 1; cards <= 12; ++cards) {
            SCOPED_TRACE(std::string(room.name) + ", " + std::to_string(cards) + " cards");
            const HubLayout layout = HubLayout::For(room.wide, room.safeHeight, cards);
            EXPECT_GE(layout.columns * layout.rows, cards);
            EXPECT_LT((layout.rows - 1) * layout.columns, cards) << "no empty row";
            EXPECT_GE(layout.captionSize, 8);
            for (int i = 0; i < cards; ++i) {
                const Rect card = CardRect(layout, i, cards);
                EXPECT_GE(card.xMin(), 0.0f) << i;
                EXPECT_LE(card.xMax(), layout.cardsWidth) << i;
                EXPECT_LE(card.yMax() + HubLayout::kCardGap, layout.shopTop() + 1e-3f) << i;
                for (int j = 0; j < i; ++j) EXPECT_FALSE(card.Overlaps(CardRect(layout, j, cards)));
            }
            const float under = room.wide ? HubLayout::kShopHeight + HubLayout::kMargin
                                          : HubLayout::kShopHeight + HubLayout::kCardGap +
                                                kCrossPromoPanelHeight + HubLayout::kMargin;
            EXPECT_LE(layout.shopTop() + under, room.safeHeight + 1e-3f);
        }
    }
}

// A fifth game on the upright desktop window takes a third row of smaller cards rather than a
// third column of narrow ones; on the wide window it joins the one row.
TEST(HubLayoutTest, AFifthGameShrinksTheCardsTheLeast) {
    const HubLayout upright = HubLayout::For(false, 663.75f, 5);
    EXPECT_EQ(upright.columns, 2);
    EXPECT_EQ(upright.rows, 3);
    EXPECT_LT(upright.cardSize.x, 164.0f);
    EXPECT_NEAR(upright.cardSize.x / upright.cardSize.y, 164.0f / 128.0f, 1e-4f);
    const HubLayout wide = HubLayout::For(true, 380.0f, 5);
    EXPECT_EQ(wide.columns, 5);
    EXPECT_EQ(wide.rows, 1);
    EXPECT_EQ(HubLayout::For(false, 1024.0f, 5).cardSize, Vector2(164, 128));
}

}  // namespace
