/*
 * Builds pieces of the interface with the builder functions and checks the resulting hierarchy and
 * rectangles. Two measures are in play: ScreenRect gives screen pixels, while a rectangle's own
 * size and the scroll range are in canvas units. Layout that depends on the screen's size is read
 * after a frame has run. Much of what is checked is a contract with other code, such as child
 * order and names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/services/Ads.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "presentation/InterfaceBuilder.h"
#include "tests/support/Harness.h"

namespace {

// The object must have a RectTransform, because the lookup is used unchecked.
Rect ScreenRectOf(const Transform* t) {
    return t->gameObject()->GetComponent<RectTransform>()->ScreenRect();
}

Rect ScreenRectOf(const Component* c) {
    return ScreenRectOf(c->transform());
}

class InterfaceBuilderTest : public ::testing::Test {
protected:
    Harness harness;
};

// The safe area covers the screen but the banner's strip, on every shape of screen, and keeps
// doing so when the window changes size.
TEST_F(InterfaceBuilderTest, TheSafeAreaLeavesTheBannerStripFree) {
    struct Size {
        int width;
        int height;
    };
    for (const Size& size : {Size{300, 900}, Size{405, 810}, Size{800, 500}, Size{500, 500}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        // Set before the canvas is built, so each round starts at its own size; the resize of an
        // existing canvas is checked after the loop.
        Screen::SetSize(size.width, size.height);
        Transform* canvas = BuildCanvas();
        RectTransform* area = BuildSafeArea(canvas);
        harness.backend.RunFrame();
        const float strip = AdsService::BannerHeight(size.width, size.height);
        const Rect rect = area->ScreenRect();
        EXPECT_NEAR(rect.yMin(), strip, 0.01f);
        EXPECT_NEAR(rect.yMax(), size.height, 0.01f);
        EXPECT_NEAR(rect.xMin(), 0.0f, 0.01f);
        EXPECT_NEAR(rect.xMax(), size.width, 0.01f);
        // The whole reference layout fits, whatever the screen's shape.
        const Vector2 units = canvas->gameObject()->GetComponent<RectTransform>()->rect().size();
        // The sides are compared by length, so a wide screen may turn the layout round. On the 500
        // x 500 screen the second check is the stricter: its longer side must still hold 720
        // units.
        EXPECT_GE(std::min(units.x, units.y), 360.0f - 0.01f);
        EXPECT_GE(std::max(units.x, units.y), 720.0f - 0.01f);
        Destroy(canvas->gameObject());
    }
    Screen::SetSize(400, 800);
    Transform* canvas = BuildCanvas();
    RectTransform* area = BuildSafeArea(canvas);
    // Resized after building and before a frame has run, so the strip has to be worked out again
    // from the new size and not kept from 400 x 800.
    Screen::SetSize(600, 1200);
    harness.backend.RunFrame();
    EXPECT_NEAR(area->ScreenRect().yMin(), AdsService::BannerHeight(600, 1200), 0.01f);
}

// The coin sits on the left as tall as the row, the number right of it; a row of an end panel
// reads its caption on the left and its value on the right; a switch keeps its two pictures as
// children 0 and 1; pictures never take the press.
TEST_F(InterfaceBuilderTest, CountersRowsAndSwitchesAreLaidOutAsTheirOwnersRead) {
    Transform* canvas = BuildCanvas();
    Text* coins =
        MakeCoinCounter("Coins", canvas, Pinned({0, 1}, {10, -10}, {120, 30}), KitStyles::kOnBar);
    // The builder returns the number, not the row, so the row is reached through its parent and
    // the coin by name. No frame has run here: the rectangles must be right as soon as the builder
    // returns.
    const Transform* coinRow = coins->transform()->parent();
    const Image* coin = coinRow->Find("Coin")->gameObject()->GetComponent<Image>();
    EXPECT_EQ(coin->sprite()->name, "coin");
    EXPECT_FALSE(coin->raycastTarget());
    EXPECT_NEAR(ScreenRectOf(coin).height, ScreenRectOf(coinRow).height, 0.01f);
    EXPECT_NEAR(ScreenRectOf(coin).xMin(), ScreenRectOf(coinRow).xMin(), 0.01f);
    EXPECT_GE(ScreenRectOf(coins).xMin(), ScreenRectOf(coin).xMax());
    EXPECT_EQ(coins->text(), "0");

    Text* value = MakeEndPanelRow("BestRow", canvas, Pinned({0.5f, 0.5f}, {0, 0}, {240, 30}),
                                  "Terbaik", KitStyles::kBody);
    const Transform* row = value->transform()->parent();
    const Text* caption = row->Find("Caption")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(caption->text(), "Terbaik");
    EXPECT_EQ(caption->alignment(), TextAnchor::MiddleLeft);
    EXPECT_EQ(value->alignment(), TextAnchor::MiddleRight);
    // The value's rectangle is the whole row, so its right alignment is what puts it at the
    // right-hand edge.
    EXPECT_EQ(ScreenRectOf(value), ScreenRectOf(row));

    Button* toggle = MakeSwitch("SoundToggle", canvas, Pinned({1, 1}, {-8, -8}, {42, 42}),
                                "SoundOn", "SoundOff");
    // Stops the test before the children are fetched by index. A further child, such as a label,
    // would break this count.
    ASSERT_EQ(toggle->transform()->childCount(), 2);
    EXPECT_EQ(toggle->transform()->GetChild(0)->gameObject()->GetComponent<Image>()->sprite()->name,
              "SoundOn");
    EXPECT_EQ(toggle->transform()->GetChild(1)->gameObject()->GetComponent<Image>()->sprite()->name,
              "SoundOff");
}

TEST_F(InterfaceBuilderTest, AScrollViewClipsItsContentLaidFromItsTop) {
    Transform* canvas = BuildCanvas();
    RectTransform* viewport = MakeRegion("List", canvas, {0, 0}, {1, 0.5f}, {10, 10}, {10, 0});
    const ScrollView view = MakeScrollView(viewport, KitColours::kPaper);
    // The caller sets the content's height. A width of 0 here means no difference from the
    // viewport, which is why the two widths match below.
    view.content->SetSizeDelta(Vector2(0.0f, 900.0f));
    harness.backend.RunFrame();
    ASSERT_NE(view.scroll, nullptr);
    EXPECT_EQ(view.scroll->content.Get(), view.content);
    EXPECT_NE(viewport->gameObject()->GetComponent<RectMask>(), nullptr);
    EXPECT_NE(viewport->gameObject()->GetComponent<Image>(), nullptr) << "takes a drag in gaps";
    const Rect shown = viewport->ScreenRect();
    const Rect content = view.content->ScreenRect();
    // Equal top edges mean the view opens at the start of the list.
    EXPECT_NEAR(content.yMax(), shown.yMax(), 0.01f);
    EXPECT_NEAR(content.width, shown.width, 0.01f);
    // Both terms are in canvas units; the pixel height from ScreenRect would be wrong wherever the
    // canvas is scaled.
    EXPECT_NEAR(view.scroll->scrollRange(), 900.0f - viewport->rect().height, 0.01f);
}

}  // namespace
