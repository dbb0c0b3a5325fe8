/*
 * Checks where UI rectangles land on the screen, first over a table of anchor layouts and then
 * through changes to parents, screen size, scale, pivot and templates. Expected pixels are worked
 * out for a 360 x 720 screen, where a canvas unit is a pixel; at 720 x 1440 the canvas scaler
 * doubles them. A setter on a rectangle or transform takes effect at once, so results are read
 * straight after it, while a screen resized under an existing canvas gets a frame first. The last
 * group reads a rectangle, changes something it depends on and reads it again with no frame
 * between.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Template.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "tests/support/UiBuilder.h"

using namespace UiBuilder;

namespace {

// The inputs are in canvas units. The two expected results are for scale 1 and are multiplied by
// the screen scale before they are compared. The pixel position is that of the pivot, so it
// matches the rectangle's lower left corner only where the pivot is (0, 0).
struct AnchorCase {
    std::string name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    // On the reference screen, where a canvas unit is a pixel.
    Vector3 pixelPosition;
    // Left, bottom, width and height, with y growing upward: TopCenter has its pivot on its top
    // edge at 720 - 50 = 670 and reaches down 40 to 630.
    Rect pixelRect;
};

// On each axis the size is the distance between the anchors plus the size delta, and the rectangle
// is then hung on its pivot. StretchedWithMargins is 360 - 20 = 340 wide with its pivot at 180, so
// it starts at 180 - 170 = 10. UpperRightCorner has equal anchors, so its width is the delta
// alone: its pivot is at 360 - 10 = 350 and its left edge at 350 - 100 = 250.
const std::vector<AnchorCase>& AnchorCases() {
    // clang-format off
    static const std::vector<AnchorCase> cases = {
        // name                        anchorMin     anchorMax     pivot         anchored    sizeDelta   pixel position pixel rect
        {"Center",                     {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},     {100, 50},  {180, 360, 0}, {130, 335, 100, 50}},
        {"LowerLeftCorner",            {0, 0},       {0, 0},       {0, 0},       {10, 20},   {100, 50},  {10, 20, 0},   {10, 20, 100, 50}},
        {"UpperRightCorner",           {1, 1},       {1, 1},       {1, 1},       {-10, -20}, {100, 50},  {350, 700, 0}, {250, 650, 100, 50}},
        {"TopCenter",                  {0.5f, 1},    {0.5f, 1},    {0.5f, 1},    {0, -50},   {200, 40},  {180, 670, 0}, {80, 630, 200, 40}},
        {"CenterAnchorLowerLeftPivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},       {-20, 10},  {40, 40},   {160, 370, 0}, {160, 370, 40, 40}},
        {"StretchedWithMargins",       {0, 0},       {1, 1},       {0.5f, 0.5f}, {0, 0},     {-20, -40}, {180, 360, 0}, {10, 20, 340, 680}},
        {"BottomBar",                  {0, 0},       {1, 0},       {0.5f, 0},    {0, 10},    {0, 60},    {180, 10, 0},  {0, 10, 360, 60}},
    };
    // clang-format on
    return cases;
}

// Each layout on the reference screen and on a screen twice its size, where everything in
// pixels doubles.
class AnchorLayoutTest : public ::testing::TestWithParam<std::tuple<AnchorCase, int>> {};

// The expected values come from the table, so a new layout needs a new row and no new code here.
TEST_P(AnchorLayoutTest, PlacesThePivotInScreenPixels) {
    const auto& [c, scale] = GetParam();
    Engine engine;
    // The size is set before the canvas is made, so the canvas starts out at the right scale and
    // no frame has to run.
    Screen::SetSize(360 * scale, 720 * scale);
    Canvas* canvas = MakeCanvas();
    RectTransform* rect =
        GameObject::Create("element", canvas->transform())->AddComponent<RectTransform>();
    rect->SetAnchors(c.anchorMin, c.anchorMax);
    rect->SetPivot(c.pivot);
    rect->SetSizeDelta(c.sizeDelta);
    rect->SetAnchoredPosition(c.anchoredPosition);

    const float k = static_cast<float>(scale);
    EXPECT_EQ(rect->transform()->position(), c.pixelPosition * k);
    const Rect& r = c.pixelRect;
    EXPECT_EQ(rect->ScreenRect(), Rect(r.x * k, r.y * k, r.width * k, r.height * k));
    // The rectangle's own size and the anchored position are in canvas units, so unlike the two
    // checks above they take no factor and are the same on both screens.
    EXPECT_EQ(rect->rect().size(), r.size());
    EXPECT_EQ(rect->anchoredPosition(), c.anchoredPosition);
}

// Seven layouts on two screens make fourteen tests.
INSTANTIATE_TEST_SUITE_P(ReferenceAndDoubleScreen, AnchorLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(AnchorCases()),
                                            ::testing::Values(1, 2)),
                         [](const ::testing::TestParamInfo<std::tuple<AnchorCase, int>>& info) {
                             // Gives names such as Center_x2. GoogleTest wants them unique and
                             // made of letters, digits and underscores, so a new row's name must
                             // keep to that.
                             return std::get<0>(info.param).name + "_x" +
                                    std::to_string(std::get<1>(info.param));
                         });

// The tests count on a screen of 360 x 720 at the start; those that need another size set it
// themselves.
class RectTransformTest : public ::testing::Test {
protected:
    // The pivot is the upper right corner, at (360 - 10, 720 - 20) = (350, 700), so the 200 x 100
    // panel covers x from 150 to 350 and y from 600 to 700. The tests below derive their numbers
    // from these edges, so changing a value here changes them too.
    RectTransform* MakeCornerPanel() {
        RectTransform* panel =
            GameObject::Create("panel", canvas->transform())->AddComponent<RectTransform>();
        panel->SetAnchors(Vector2::one(), Vector2::one());
        panel->SetPivot(Vector2::one());
        panel->SetSizeDelta(Vector2(200.0f, 100.0f));
        panel->SetAnchoredPosition(Vector2(-10.0f, -20.0f));
        return panel;
    }

    // Members are built in this order: the engine has to exist before the backend takes it and
    // before the canvas is created.
    Engine engine;
    HeadlessBackend backend{engine, 0.02f};
    Canvas* canvas = MakeCanvas();
};

TEST_F(RectTransformTest, ChildrenFollowWhenTheirParentResizes) {
    RectTransform* panel = MakeCornerPanel();
    // Badge coordinates count from the panel's lower left corner: (150 + 5, 600 + 5) is (155,
    // 605).
    RectTransform* badge = MakeElement("badge", panel->transform(), Rect(5, 5, 20, 20));
    EXPECT_EQ(badge->transform()->position(), Vector3(155.0f, 605.0f, 0.0f));

    // The panel shrinks towards its upper right pivot, so its lower left corner moves to (250,
    // 650) and the badge goes with it, its own anchored position unchanged.
    panel->SetSizeDelta(Vector2(100.0f, 50.0f));
    EXPECT_EQ(panel->ScreenRect(), Rect(250.0f, 650.0f, 100.0f, 50.0f));
    EXPECT_EQ(badge->transform()->position(), Vector3(255.0f, 655.0f, 0.0f));
    EXPECT_EQ(badge->anchoredPosition(), Vector2(5.0f, 5.0f));
}

// Here the child is placed while its parent has a plain transform and no rectangle. Once the
// parent gets one, the same (5, 5) is measured from its lower left corner at (180 - 50, 360 - 50)
// = (130, 310).
TEST_F(RectTransformTest, ChildrenPlacedBeforeTheirParentHadARectangleMeasureFromIt) {
    GameObject* panel = GameObject::Create("panel", canvas->transform());
    RectTransform* badge = MakeElement("badge", panel->transform(), Rect(5, 5, 20, 20));
    // The image brings the panel a default rectangle, 100 x 100 at the canvas's centre.
    panel->AddComponent<Image>();
    EXPECT_EQ(badge->transform()->position(), Vector3(135.0f, 315.0f, 0.0f));
    EXPECT_EQ(badge->anchoredPosition(), Vector2(5.0f, 5.0f));
}

TEST_F(RectTransformTest, StretchedChildrenResizeWithTheirParent) {
    RectTransform* panel = MakeCornerPanel();
    RectTransform* fill =
        GameObject::Create("fill", panel->transform())->AddComponent<RectTransform>();
    fill->SetAnchors(Vector2::zero(), Vector2::one());
    // With the anchors on the panel's corners, a negative delta is a margin: 200 - 10 = 190 and
    // 100 - 10 = 90, which leaves 5 on each side.
    fill->SetSizeDelta(Vector2(-10.0f, -10.0f));
    EXPECT_EQ(fill->ScreenRect(), Rect(155.0f, 605.0f, 190.0f, 90.0f));

    panel->SetSizeDelta(Vector2(100.0f, 50.0f));
    EXPECT_EQ(fill->ScreenRect(), Rect(255.0f, 655.0f, 90.0f, 40.0f));
}

TEST_F(RectTransformTest, ElementsKeepTheirAnchoredPositionWhenTheScreenChanges) {
    RectTransform* panel = MakeCornerPanel();
    // With the scaler off a canvas unit stays one pixel, so the larger screen makes the canvas
    // larger instead of magnifying it: the corner is at (400 - 10, 800 - 20).
    canvas->GetComponent<CanvasScaler>()->SetEnabled(false);
    Screen::SetSize(400, 800);
    backend.RunFrame();
    EXPECT_EQ(panel->transform()->position(), Vector3(390.0f, 780.0f, 0.0f));
    EXPECT_EQ(panel->anchoredPosition(), Vector2(-10.0f, -20.0f));

    // With the scaler back on, everything doubles: the pivot is at (720 - 20, 1440 - 40) = (700,
    // 1400) and the size is 400 x 200, so the rectangle starts at (300, 1200).
    canvas->GetComponent<CanvasScaler>()->SetEnabled(true);
    Screen::SetSize(720, 1440);
    backend.RunFrame();
    EXPECT_EQ(panel->ScreenRect(), Rect(300.0f, 1200.0f, 400.0f, 200.0f));
}

TEST_F(RectTransformTest, MovingTheTransformInPixelsMovesTheAnchoredPosition) {
    RectTransform* panel = MakeCornerPanel();
    // A position written in pixels is turned back into an offset from the anchor: 300 - 360 = -60
    // and 650 - 720 = -70.
    panel->transform()->SetPosition(Vector3(300.0f, 650.0f, 0.0f));
    EXPECT_EQ(panel->anchoredPosition(), Vector2(-60.0f, -70.0f));

    // The offset is what survives a resize, not the pixel: (360 - 60) * 2 = 600 and (720 - 70) * 2
    // = 1300.
    Screen::SetSize(720, 1440);
    backend.RunFrame();
    EXPECT_EQ(panel->transform()->position(), Vector3(600.0f, 1300.0f, 0.0f));
}

TEST_F(RectTransformTest, LocalScaleShrinksTheScreenRectAroundThePivot) {
    RectTransform* panel = MakeCornerPanel();
    // The pivot at (350, 700) stays put, and half of 200 x 100 extends left and down from it.
    panel->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 1.0f));
    EXPECT_EQ(panel->ScreenRect(), Rect(250.0f, 650.0f, 100.0f, 50.0f));
    EXPECT_TRUE(panel->ContainsScreenPoint(Vector2(300.0f, 680.0f)));
    // This point lies inside the unscaled panel, so the hit test has to take the scale into
    // account.
    EXPECT_FALSE(panel->ContainsScreenPoint(Vector2(200.0f, 680.0f)));

    // A panel scaled to nothing contains no point, not even the one its pivot stands on.
    panel->transform()->SetLocalScale(Vector3::zero());
    EXPECT_FALSE(panel->ContainsScreenPoint(Vector2(350.0f, 700.0f)));
}

TEST_F(RectTransformTest, APivotChangeKeepsTheAnchoredPositionAndMovesTheRect) {
    RectTransform* panel = MakeCornerPanel();
    // The anchored position now places the centre at (350, 700), so the rectangle shifts right and
    // up by half its size, from (150, 600) to (250, 650).
    panel->SetPivot(Vector2(0.5f, 0.5f));
    EXPECT_EQ(panel->anchoredPosition(), Vector2(-10.0f, -20.0f));
    EXPECT_EQ(panel->ScreenRect(), Rect(250.0f, 650.0f, 200.0f, 100.0f));
}

TEST_F(RectTransformTest, ReparentingKeepsThePixelPositionAndMeasuresFromTheNewAnchors) {
    RectTransform* panel = MakeCornerPanel();
    RectTransform* badge = MakeElement("badge", panel->transform(), Rect(5, 5, 20, 20));
    // The pixel position is kept and the anchored position is worked out again. The canvas's lower
    // left corner is pixel (0, 0), so the two become equal.
    badge->transform()->SetParent(canvas->transform());
    EXPECT_EQ(badge->transform()->position(), Vector3(155.0f, 605.0f, 0.0f));
    EXPECT_EQ(badge->anchoredPosition(), Vector2(155.0f, 605.0f));
}

TEST_F(RectTransformTest, ATemplateLaidOutInItsRecipeKeepsItsLayoutUnderItsParent) {
    // The recipe lays the slot out while it has no parent, so its values can only turn into pixels
    // once it is instantiated under the panel.
    const Template slot("slot", [] {
        GameObject* root = GameObject::Create("slot");
        RectTransform* rect = root->AddComponent<RectTransform>();
        rect->SetAnchors(Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f));
        rect->SetPivot(Vector2(0.0f, 1.0f));
        rect->SetSizeDelta(Vector2(80.0f, 80.0f));
        rect->SetAnchoredPosition(Vector2(10.0f, -10.0f));
        MakeElement("thumbnail", root->transform(), Rect(8, 8, 64, 64))
            ->gameObject()
            ->AddComponent<Image>();
        return root;
    });
    GameObject* made = Instantiate(slot, MakeCornerPanel()->transform());
    // The slot hangs from the panel's upper left corner at (150, 700): its top left is (160, 690),
    // and 80 down from there is 610. The thumbnail sits 8 in from the slot's lower left corner.
    EXPECT_EQ(made->GetComponent<RectTransform>()->ScreenRect(), Rect(160, 610, 80, 80));
    EXPECT_EQ(made->transform()->GetChild(0)->position(), Vector3(168.0f, 618.0f, 0.0f));
}

// The canvas itself comes from the recipe and the screen is already double size. The counter must
// land at ((360 - 10) * 2, (720 - 20) * 2) straight after Instantiate, with no frame run.
TEST_F(RectTransformTest, ACanvasBuiltInATemplateLaysOutWhatItsRecipePlaced) {
    Screen::SetSize(720, 1440);
    const Template hud("hud", [] {
        GameObject* root = GameObject::Create("hud");
        root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>();
        RectTransform* counter =
            GameObject::Create("counter", root->transform())->AddComponent<RectTransform>();
        counter->SetAnchors(Vector2::one(), Vector2::one());
        counter->SetPivot(Vector2::one());
        counter->SetAnchoredPosition(Vector2(-10.0f, -20.0f));
        return root;
    });
    GameObject* made = Instantiate(hud);
    EXPECT_EQ(made->transform()->GetChild(0)->position(), Vector3(700.0f, 1400.0f, 0.0f));
}

// One change to a chain of three nested rectangles, with what it must do to the innermost one.
struct KeptRectCase {
    const char* name;
    // Acts on a panel stretched over the canvas, less 30 and 60 pixels a side (300 x 600),
    // the inner box filling its lower half less 10 a side (280 x 300), and the leaf filling
    // the inner box.
    std::function<void(RectTransform& panel, RectTransform& inner, RectTransform& leaf)> act;
    // The leaf's own size after the change, in canvas units.
    Vector2 leafSize;
    // How far the change carries the leaf on the screen.
    Vector2 leafMoves;
};

// Takes the canvas and engine from RectTransformTest and adds the parameter.
class KeptRectTest : public RectTransformTest,
                     public ::testing::WithParamInterface<KeptRectCase> {};

// The leaf's rectangle is read (and kept, with those above it) before each change: read again
// after it, it is the one the change leaves.
TEST_P(KeptRectTest, ARectangleReadBeforeAChangeIsWorkedOutAgainAfterIt) {
    // The lower anchor is fixed at the parent's lower left corner; the upper one and the margins
    // vary.
    auto stretched = [](const std::string& name, Transform* parent, Vector2 anchorMax,
                        Vector2 sizeDelta) {
        RectTransform* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
        rect->SetAnchors(Vector2::zero(), anchorMax);
        rect->SetSizeDelta(sizeDelta);
        return rect;
    };
    RectTransform* panel = stretched("panel", canvas->transform(), {1, 1}, {-60, -120});
    RectTransform* inner = stretched("inner", panel->transform(), {1, 0.5f}, {-20, 0});
    RectTransform* leaf = stretched("leaf", inner->transform(), {1, 1}, {0, 0});
    // An ASSERT, since the sizes and moves expected below mean nothing if the chain does not start
    // as described.
    ASSERT_EQ(leaf->rect().size(), Vector2(280, 300));
    // Centres are compared because the cases also change the size, which would move the corners on
    // its own.
    const Vector2 before = leaf->ScreenRect().center();
    GetParam().act(*panel, *inner, *leaf);
    EXPECT_EQ(leaf->rect().size(), GetParam().leafSize);
    EXPECT_EQ(leaf->ScreenRect().center() - before, GetParam().leafMoves);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptRectTest,
    ::testing::Values(KeptRectCase{"ThePanelResized",
                                   [](RectTransform& panel, RectTransform&, RectTransform&) {
                                       // The panel becomes 200 x 400 and starts at y = 160, so the
                                       // inner box is 200 - 20 = 180 by 200 and its centre rises
                                       // from 210 to 160 + 100 = 260.
                                       panel.SetSizeDelta({-160, -320});
                                   },
                                   {180, 200},
                                   {0, 50}},
                      KeptRectCase{"TheInnerBoxAnchoredAnew",
                                   [](RectTransform&, RectTransform& inner, RectTransform&) {
                                       // The box now takes the left half at full height: 150 - 20
                                       // = 130 by 600. Its centre goes from (180, 210) to (105,
                                       // 360).
                                       inner.SetAnchors({0, 0}, {0.5f, 1});
                                   },
                                   {130, 600},
                                   {-75, 150}},
                      KeptRectCase{"TheLeafReparentedUnderThePanel",
                                   [](RectTransform& panel, RectTransform&, RectTransform& leaf) {
                                       // Stretched over the panel instead, the leaf takes its full
                                       // 300 x 600, but reparenting keeps its pixel position, so
                                       // the centre does not move.
                                       leaf.transform()->SetParent(panel.transform());
                                   },
                                   {300, 600},
                                   {0, 0}},
                      KeptRectCase{"TheInnerBoxLosingItsRectangle",
                                   [](RectTransform&, RectTransform& inner, RectTransform&) {
                                       // Only the rectangle component goes; the object stays
                                       // between panel and leaf. With no parent rectangle to
                                       // stretch over and a delta of zero, the leaf has no size
                                       // left.
                                       Destroy(&inner);
                                   },
                                   {0, 0},
                                   {0, 0}},
                      KeptRectCase{"ThePanelsTransformMoved",
                                   [](RectTransform& panel, RectTransform&, RectTransform&) {
                                       // A move made through the transform, not the rectangle,
                                       // must reach the leaf too, two levels down.
                                       panel.transform()->SetPosition(
                                           panel.transform()->position() + Vector3(7, -3, 0));
                                   },
                                   {280, 300},
                                   {7, -3}}),
    [](const ::testing::TestParamInfo<KeptRectCase>& info) { return info.param.name; });

}  // namespace
