/*
 * Checks which interface graphics lie under a screen point. Each test builds a PanelScene, one
 * panel in a screen-sized group on a canvas, changes it, and asks EventSystem about a given point
 * or about the pointer moved through the backend. IsPointerOverGameObject answers yes or no, while
 * RaycastAll lists the graphics hit, the frontmost first. The hiding cases share one test body and
 * differ only in the function that alters the scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "tests/support/UiBuilder.h"

using namespace UiBuilder;

namespace {

// Spans x from 100 to 180 and y from 100 to 140; kInsidePanel is its centre.
const Rect kPanelArea(100.0f, 100.0f, 80.0f, 40.0f);
const Vector2 kInsidePanel(140.0f, 120.0f);

// The order of the members matters: they are built from top to bottom, the backend needs the
// engine, and each interface object needs the parent declared above it.
struct PanelScene {
    Engine engine;
    HeadlessBackend backend{engine, 0.02f};
    Canvas* canvas = MakeCanvas();
    RectTransform* group = MakeElement("group", canvas->transform(), Rect(0, 0, 360, 720));
    // The group starts at 0, 0, so the panel's area can be read directly as screen coordinates in
    // these tests.
    Image* panel = MakeImage("panel", group->transform(), kPanelArea);
};

struct PointCase {
    Vector2 point;
    bool over;
};

TEST(PointerOverInterfaceTest, TrueInsideAnElementAndFalseOutsideIt) {
    // 100 + 80 = 180 is the first x outside and 100 + 40 = 140 the first y outside, so a point on
    // the edge shared by two neighbours belongs to just one of them.
    PanelScene scene;
    // The lower and left edges belong to the element, the upper and right ones do not.
    const std::vector<PointCase> cases = {
        {kInsidePanel, true},      {{100.0f, 100.0f}, true},  {{179.9f, 139.9f}, true},
        {{180.0f, 120.0f}, false}, {{140.0f, 140.0f}, false}, {{99.9f, 120.0f}, false},
        {{140.0f, 99.9f}, false},  {{10.0f, 10.0f}, false},
    };
    for (const PointCase& c : cases) {
        EXPECT_EQ(EventSystem::IsPointerOverGameObject(c.point), c.over)
            << c.point.x << ", " << c.point.y;
    }
}

// Without an argument the query uses the pointer of the current frame, so a frame runs between
// each move and its check.
TEST(PointerOverInterfaceTest, ReadsThePointerOfTheCurrentFrame) {
    PanelScene scene;
    scene.backend.Move(kInsidePanel);
    scene.backend.RunFrame();
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    // This point is still inside the group, but the group has no graphic of its own and so takes
    // no hit.
    scene.backend.Move(Vector2(300.0f, 600.0f));
    scene.backend.RunFrame();
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

struct HideCase {
    // Becomes part of the test's name, so it must be unique and made of characters that GoogleTest
    // accepts there.
    std::string name;
    std::function<void(PanelScene&)> hide;
};

class HiddenElementTest : public ::testing::TestWithParam<HideCase> {};

TEST_P(HiddenElementTest, TakesNoPointerHits) {
    PanelScene scene;
    // The panel must be hit first, or the misses below would prove nothing about the way of
    // hiding.
    ASSERT_TRUE(EventSystem::IsPointerOverGameObject(kInsidePanel));
    // No frame runs after the change, so every way of hiding, destruction included, has to work at
    // once.
    GetParam().hide(scene);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(kInsidePanel));
    EXPECT_TRUE(EventSystem::RaycastAll(kInsidePanel).empty());
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayToHide, HiddenElementTest,
    ::testing::Values(
        HideCase{"InactiveObject", [](PanelScene& s) { s.panel->gameObject()->SetActive(false); }},
        HideCase{"InactiveParent", [](PanelScene& s) { s.group->gameObject()->SetActive(false); }},
        HideCase{"DisabledGraphic", [](PanelScene& s) { s.panel->SetEnabled(false); }},
        HideCase{"NoRaycastTarget", [](PanelScene& s) { s.panel->SetRaycastTarget(false); }},
        HideCase{"InactiveCanvas", [](PanelScene& s) { s.canvas->gameObject()->SetActive(false); }},
        HideCase{"DisabledCanvas", [](PanelScene& s) { s.canvas->SetEnabled(false); }},
        HideCase{"DisabledNestedCanvas",
                 [](PanelScene& s) {
                     // The new canvas sits between the panel and the outer canvas. Disabling it
                     // must hide the panel even though the outer one stays enabled.
                     s.group->gameObject()->AddComponent<Canvas>()->SetEnabled(false);
                 }},
        HideCase{"OutsideAnyCanvas",
                 [](PanelScene& s) { s.panel->transform()->SetParent(nullptr); }},
        HideCase{"Destroyed", [](PanelScene& s) { Destroy(s.panel->gameObject()); }},
        HideCase{"ScaledToNothing",
                 [](PanelScene& s) { s.panel->transform()->SetLocalScale(Vector3::zero()); }}),
    [](const ::testing::TestParamInfo<HideCase>& info) { return info.param.name; });

// The images span x from 120 to 160 and from 130 to 170, both with y from 110 to 130, so the point
// 140, 120 lies in both and in the panel beneath them.
TEST(PointerOverInterfaceTest, RaycastAllListsTopmostFirstInDrawOrder) {
    PanelScene scene;
    Image* first = MakeImage("first", scene.group->transform(), Rect(120, 110, 40, 20));
    Image* second = MakeImage("second", scene.group->transform(), Rect(130, 110, 40, 20));
    const Vector2 overlap(140.0f, 120.0f);
    EXPECT_EQ(EventSystem::RaycastAll(overlap),
              (std::vector<Graphic*>{second, first, scene.panel}));

    // Only the order among the group's children changes: first now draws after second, and the
    // panel stays at the back.
    first->transform()->SetAsLastSibling();
    EXPECT_EQ(EventSystem::RaycastAll(overlap),
              (std::vector<Graphic*>{first, second, scene.panel}));
}

TEST(PointerOverInterfaceTest, ChildrenDrawOverTheirParentAndLaterCanvasesOverEarlierOnes) {
    PanelScene scene;
    // This text shares the panel's object and rect, so the same point hits both graphics and the
    // text counts as the one in front.
    Text* label = scene.panel->gameObject()->AddComponent<Text>();
    // The area is relative to the panel: 100 + 30 and 100 + 10 put the badge at 130, 110, and its
    // 20 x 20 covers the tested point.
    Image* badge = MakeImage("badge", scene.panel->transform(), Rect(30, 10, 20, 20));
    Canvas* overlay = MakeCanvas("overlay");
    Image* curtain = MakeImage("curtain", overlay->transform(), Rect(0, 0, 360, 720));
    EXPECT_EQ(EventSystem::RaycastAll(kInsidePanel),
              (std::vector<Graphic*>{curtain, badge, label, scene.panel}));
}

TEST(PointerOverInterfaceTest, FollowsScaleAndRotationOfTheElement) {
    PanelScene scene;
    RectTransform* bar = MakeElement("bar", scene.group->transform(), Rect(0, 0, 200, 20));
    bar->gameObject()->AddComponent<Image>();
    // With the pivot in the middle, SetPosition places the bar's centre, and turning or scaling
    // leaves that centre where it is. The bar then covers x from 150 to 350 and y from 390 to 410.
    bar->SetPivot(Vector2(0.5f, 0.5f));
    bar->transform()->SetPosition(Vector3(250.0f, 400.0f, 0.0f));
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(Vector2(340.0f, 400.0f)));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(Vector2(250.0f, 480.0f)));

    // A quarter turn swaps the extents to x from 240 to 260 and y from 300 to 500, so the two
    // answers change places.
    bar->transform()->SetLocalRotation(Quaternion::Euler(Vector3(0.0f, 0.0f, 90.0f)));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(Vector2(340.0f, 400.0f)));
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(Vector2(250.0f, 480.0f)));

    // The turn is undone first so that the scale alone decides. At half size the bar covers x from
    // 200 to 300 and y from 395 to 405, which leaves out 340 but still holds 290, 404.
    bar->transform()->SetLocalRotation(Quaternion::Euler(Vector3::zero()));
    bar->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 1.0f));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(Vector2(340.0f, 400.0f)));
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(Vector2(290.0f, 404.0f)));
}

}  // namespace
