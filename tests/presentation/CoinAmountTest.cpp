#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/CoinAmount.h"
#include "presentation/InterfaceBuilder.h"
#include "tests/support/Harness.h"
#include "tests/support/InterfaceLayout.h"

namespace {

class CoinAmountTest : public ::testing::Test {
protected:
    Harness harness;
};

TEST(CoinAmountText, TheDollarSignIsLeftToTheCoinPicture) {
    EXPECT_EQ(CoinAmount::ShownText("$3"), "3");
    EXPECT_EQ(CoinAmount::ShownText("$120"), "120");
    EXPECT_EQ(CoinAmount::ShownText("15 Coin"), "15 Coin");
    EXPECT_EQ(CoinAmount::ShownText("0"), "0");
}

// However the row aligns its text, the coin comes first and the text one gap after it, and a
// text wider than the row pushes the coin no further left than the row's edge.
TEST(CoinAmountText, TheCoinStandsBeforeTheTextInItsRow) {
    struct Case {
        TextAnchor alignment;
        float textWidth;
        float coinLeft;
    };
    const Case cases[] = {{TextAnchor::MiddleRight, 40.0f, 250.0f - 40.0f - 4.0f - 20.0f},
                          {TextAnchor::MiddleLeft, 40.0f, 0.0f},
                          {TextAnchor::MiddleCenter, 40.0f, (250.0f - 64.0f) / 2.0f},
                          {TextAnchor::MiddleRight, 400.0f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(CoinAmount::CoinLeft(250.0f, c.textWidth, 20.0f, 4.0f, c.alignment),
                        c.coinLeft);
    }
}

// A coin row of an end panel, as a player sees it on three screens and with counts of every
// length: the written label keeps its text and is not drawn; the drawn count has no dollar sign,
// starts just after the coin and never reaches under it, and stays in its row.
TEST_F(CoinAmountTest, TheCoinAndTheDigitsNeverOverlap) {
    const char* const texts[] = {"$0", "$3", "$45", "$1234", "0 Coin", "15 Coin", "999 Coin"};
    for (const InterfaceLayout::ScreenSize& size : InterfaceLayout::kScreens) {
        Screen::SetSize(size.width, size.height);
        Transform* canvas = BuildCanvas();
        Text* written =
            MakeCoinEndPanelRow("CoinsRow", canvas, Pinned({0.5f, 0.5f}, {0, 0}, {250, 32}), "Koin",
                                KitStyles::kHeading);
        Transform* row = written->transform()->parent();
        for (const char* text : texts) {
            SCOPED_TRACE(InterfaceLayout::Name(size) + ", " + text);
            written->SetText(text);
            harness.backend.RunFrame();
            EXPECT_EQ(written->text(), text);
            const Rect coin =
                row->Find("Coin")->gameObject()->GetComponent<RectTransform>()->ScreenRect();
            const Rect rowRect = row->gameObject()->GetComponent<RectTransform>()->ScreenRect();
            int counts = 0;
            for (const InterfaceLayout::Element& e : InterfaceLayout::VisibleElements()) {
                if (!e.transform->IsChildOf(row)) continue;
                const std::string drawn = e.transform->gameObject()->GetComponent<Text>()->text();
                EXPECT_FALSE(e.ink.Overlaps(coin)) << "the coin covers \"" << drawn << "\"";
                if (drawn == "Koin") continue;
                ++counts;
                EXPECT_EQ(drawn, CoinAmount::ShownText(text));
                EXPECT_TRUE(e.fits);
                EXPECT_GE(e.ink.xMin(), coin.xMax());
                EXPECT_LE(e.ink.xMin() - coin.xMax(), coin.width * 0.5f);
                EXPECT_LE(e.ink.xMax(), rowRect.xMax() + 1.0f);
            }
            EXPECT_EQ(counts, 1) << "the count is drawn once";
        }
        Destroy(canvas->gameObject());
        harness.backend.RunFrame();
    }
}

}  // namespace
