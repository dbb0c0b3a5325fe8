/*
 * Drives a clipped list of buttons through simulated taps, drags and flicks, then checks where the
 * content ends up and which rows counted a click. The fixture builds viewport, list and rows and
 * runs a frame before a test reads a rectangle. Input goes through the headless backend with a
 * frame per step. A positive anchored y means the list has moved up, so the scroll runs from 0 at
 * the list's top to 300 at its bottom. A separate test checks how nested masks combine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "tests/support/UiBuilder.h"

using namespace UiBuilder;

namespace {

constexpr int kRows = 10;
constexpr float kRowHeight = 50.0f;

// A 200 x 200 viewport at (80, 200) on the 360 x 720 screen, over a list of ten 50-unit rows,
// each a button that counts its clicks: 500 units of content, 300 of them out of view.
class ScrollRectTest : public ::testing::Test {
protected:
    void SetUp() override {
        RectTransform* viewport = MakeElement("Viewport", canvas->transform(), kViewport);
        viewport->gameObject()->AddComponent<Image>();
        scroll = viewport->gameObject()->AddComponent<ScrollRect>();
        RectTransform* list = MakeElement("Content", viewport->transform(), Rect());
        // Stretched along the viewport's top edge with the pivot on top, the list takes the
        // viewport's width, and anchored y 0 puts the two top edges together.
        list->SetAnchors(Vector2(0.0f, 1.0f), Vector2(1.0f, 1.0f));
        list->SetPivot(Vector2(0.5f, 1.0f));
        list->SetSizeDelta(Vector2(0.0f, kRows * kRowHeight));
        list->SetAnchoredPosition(Vector2::zero());
        scroll->content = list;
        // Sized before the rows are made, because each button is handed its own element; growing
        // the vector later could move the counters away from them.
        clicks.assign(kRows, 0);
        for (int row = 0; row < kRows; ++row) {
            Button* button = MakeButton("Row" + std::to_string(row), list->transform(),
                                        Rect(0, 0, 200, kRowHeight), clicks[row]);
            auto* rect = button->GetComponent<RectTransform>();
            rect->SetAnchors(Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f));
            rect->SetPivot(Vector2(0.0f, 1.0f));
            rect->SetAnchoredPosition(Vector2(0.0f, -row * kRowHeight));
        }
        backend.RunFrame();
    }

    // Down, moved in steps of a frame each, then up where the last step ended.
    void Drag(Vector2 from, Vector2 by, int steps) {
        backend.Press(from);
        backend.RunFrame();
        for (int i = 1; i <= steps; ++i) {
            // The fraction reaches 1 on the last step, so the release adds no movement. A drag of
            // 120 in 6 steps moves 20 units a frame.
            backend.Move(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
            backend.RunFrame();
        }
        backend.Release(from + by);
        backend.RunFrame();
    }

    // Looks the row up afresh on each call, so the rectangle includes the scroll so far.
    Rect RowRect(int row) const {
        return World::Current()
            .Find("Row" + std::to_string(row))
            ->GetComponent<RectTransform>()
            ->ScreenRect();
    }

    int TotalClicks() const {
        int total = 0;
        for (int c : clicks) total += c;
        return total;
    }

    const Rect kViewport = Rect(80, 200, 200, 200);
    Engine engine;
    HeadlessBackend backend{engine, 0.02f};
    Canvas* canvas = MakeCanvas();
    ScrollRect* scroll = nullptr;
    std::vector<int> clicks;
};

TEST_F(ScrollRectTest, ATapInTheViewportClicksTheRowUnderIt) {
    backend.Tap(RowRect(1).center());
    EXPECT_EQ(clicks[1], 1);
    EXPECT_EQ(TotalClicks(), 1);
}

TEST_F(ScrollRectTest, APressThatDragsScrollsAndClicksNothing) {
    const float distance = 120.0f;
    // The finger goes from y 325 to 445, past the viewport's top edge at 400, and the list must
    // keep following it.
    Drag(RowRect(1).center(), Vector2(0.0f, distance), 6);
    EXPECT_EQ(TotalClicks(), 0);
    EXPECT_FALSE(scroll->dragging());
    // Let go, the list coasts a little further on.
    EXPECT_GE(scroll->content->anchoredPosition().y, distance - 0.01f);
    EXPECT_EQ(EventSystem::pressedButton(), nullptr);
}

TEST_F(ScrollRectTest, AWobbleSmallerThanTheThresholdIsStillATap) {
    const Vector2 at = RowRect(2).center();
    Drag(at, Vector2(0.0f, EventSystem::DragThreshold() * 0.5f), 2);
    EXPECT_EQ(clicks[2], 1);
    EXPECT_EQ(scroll->content->anchoredPosition().y, 0.0f);
}

// The content stops at either end however far the finger goes, and the last row can be
// brought whole into view.
TEST_F(ScrollRectTest, TheContentStopsAtBothEndsAndTheLastRowComesIntoView) {
    EXPECT_FLOAT_EQ(scroll->scrollRange(), kRows * kRowHeight - kViewport.height);
    Drag(RowRect(0).center(), Vector2(0.0f, 1000.0f), 10);
    // Sixty frames, 1.2 seconds, let leftover motion settle before the exact comparisons.
    backend.RunFrames(60);
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition().y, scroll->scrollRange());
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    // At scroll 300 the list's lower edge is at 400 + 300 - 500 = 200, the viewport's own lower
    // edge.
    EXPECT_FLOAT_EQ(RowRect(kRows - 1).yMin(), kViewport.yMin());

    Drag(Vector2(180, 300), Vector2(0.0f, -1000.0f), 10);
    backend.RunFrames(60);
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(ScrollRectTest, AFlickCoastsAndComesToRest) {
    Drag(Vector2(180, 250), Vector2(0.0f, 60.0f), 2);
    const float released = scroll->content->anchoredPosition().y;
    EXPECT_GT(scroll->velocity(), 0.0f);
    backend.RunFrames(300);
    EXPECT_GT(scroll->content->anchoredPosition().y, released);
    EXPECT_EQ(scroll->velocity(), 0.0f);
}

// A row scrolled out of the viewport neither takes a press nor draws outside it.
TEST_F(ScrollRectTest, RowsOutsideTheViewportAreClippedForThePointer) {
    // This is (180, 175), inside row 4, which spans y 150 to 200 at rest. Without a row there, a
    // tap that clicks nothing would prove nothing.
    const Vector2 belowViewport(180.0f, kViewport.yMin() - 25.0f);
    EXPECT_TRUE(RowRect(4).Contains(belowViewport));
    backend.Tap(belowViewport);
    EXPECT_EQ(TotalClicks(), 0);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(belowViewport));
    // The fixture adds no RectMask itself, so this clip comes with the ScrollRect.
    const auto clip = RectMask::ClipFor(World::Current().Find("Row4")->transform());
    ASSERT_TRUE(clip);
    EXPECT_EQ(*clip, kViewport);
}

TEST_F(ScrollRectTest, NormalizedPositionSetsTheScrollDirectly) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition().y, scroll->scrollRange() * 0.5f);
    // Out-of-range input is clamped: -3 counts as 0, the bottom of the list, which is scroll 300.
    scroll->SetVerticalNormalizedPosition(-3.0f);
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition().y, scroll->scrollRange());
}

TEST(RectMaskTest, NestedMasksClipToTheirOverlapAndADisabledMaskClipsNothing) {
    Engine engine;
    Canvas* canvas = MakeCanvas();
    RectTransform* outer = MakeElement("Outer", canvas->transform(), Rect(0, 0, 200, 200));
    RectTransform* inner = MakeElement("Inner", outer->transform(), Rect(100, 100, 200, 200));
    RectTransform* leaf = MakeElement("Leaf", inner->transform(), Rect(0, 0, 10, 10));
    EXPECT_FALSE(RectMask::ClipFor(leaf->transform()));
    outer->gameObject()->AddComponent<RectMask>();
    auto* innerMask = inner->gameObject()->AddComponent<RectMask>();
    // Outer covers 0 to 200 and inner 100 to 300 on both axes, so they share 100 to 200.
    EXPECT_EQ(*RectMask::ClipFor(leaf->transform()), Rect(100, 100, 100, 100));
    innerMask->SetEnabled(false);
    EXPECT_EQ(*RectMask::ClipFor(leaf->transform()), Rect(0, 0, 200, 200));
}

}  // namespace
