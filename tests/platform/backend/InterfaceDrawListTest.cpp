/*
 * Builds small scenes of interface and world-space graphics in a headless engine and checks the
 * flat list of draws gathered from them. A test makes its objects, runs a frame where a camera, a
 * pointer press or a mask needs one, then collects the draws and compares their order, colour,
 * clip and geometry in pixels. The screen is twice the canvas layout, so a rectangle given in
 * canvas units has to come out doubled. The world-label tests project points through the camera
 * instead, and take its answer as the expected place and size.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/gl/InterfaceDrawList.h"
#include "platform/backend/gl/UiGeometry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// Members are constructed before the constructor's body runs, so the engine already exists when
// the body creates the canvas object. Tests create their elements afterwards, under a canvas that
// has been through one frame.
class InterfaceDrawListTest : public ::testing::Test {
protected:
    InterfaceDrawListTest() {
        // The size is set before the scaler's first frame. One canvas unit then covers two pixels,
        // and 360 by 720 units fill the screen.
        Screen::SetSize(720, 1440);  // twice the reference layout
        GameObject* root = GameObject::Create("Canvas");
        canvas = root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>();
        backend.RunFrame();
    }

    // Anchors and pivot all sit at zero, so the anchored position is the element's lower left
    // corner measured from the canvas's own. That lets area be read directly as a canvas
    // rectangle: Rect(10, 100, 200, 40) lands at pixels (20, 200) with size 400 by 80. The
    // RectTransform is added and placed before the graphic.
    template <class T>
    T* Element(const char* name, const Rect& area) {
        GameObject* object = GameObject::Create(name, canvas->transform());
        RectTransform* rect = object->AddComponent<RectTransform>();
        rect->SetAnchors(Vector2::zero(), Vector2::zero());
        rect->SetPivot(Vector2::zero());
        rect->SetSizeDelta(area.size());
        rect->SetAnchoredPosition(area.min());
        return object->AddComponent<T>();
    }

    // Starts from an empty vector on each call, so a second collection in one test holds nothing
    // from the first. It runs no frame itself; a test that needs input or a camera handled must
    // run one first.
    std::vector<UiDraw> Collect() const {
        std::vector<UiDraw> out;
        InterfaceDrawList::Collect(out);
        return out;
    }

    // The backend is built on the engine, so the engine must be declared first; destruction in
    // reverse order then drops the backend before it.
    Engine engine;
    HeadlessBackend backend{engine, 0.02f};
    Canvas* canvas = nullptr;
};

TEST_F(InterfaceDrawListTest, ImagesAndLabelsComeInDrawOrderInScreenPixels) {
    Image* panel = Element<Image>("panel", Rect(10, 20, 100, 50));
    panel->SetColor(Color::red());
    Image* coin = Element<Image>("coin", Rect(0, 0, 32, 32));
    coin->SetSprite(std::make_shared<const Sprite>(Sprite{"coin", 64, 64}));
    Text* label = Element<Text>("label", Rect(10, 100, 200, 40));
    label->SetText("250");
    label->SetFontSize(20);
    label->SetAlignment(TextAnchor::MiddleCenter);
    // A text that was never given a string adds no draw, which is why four elements give three
    // draws.
    Element<Text>("empty", Rect(0, 0, 10, 10));

    const std::vector<UiDraw> draws = Collect();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].color, Color::red());
    EXPECT_TRUE(draws[0].spriteName.empty());
    // The panel is 100 by 50 units, hence 200 by 100 pixels.
    EXPECT_FLOAT_EQ(UiGeometry::Area(draws[0].triangles), 200.0f * 100.0f);
    EXPECT_EQ(draws[1].spriteName, "coin");
    EXPECT_EQ(draws[1].spriteWidth, 64);
    ASSERT_TRUE(draws[2].isLabel);
    EXPECT_EQ(draws[2].label.text, "250");
    EXPECT_EQ(draws[2].label.pixelSize, 40) << "font sizes are canvas units, scaled to pixels";
    EXPECT_EQ(draws[2].label.box, Rect(20, 200, 400, 80));
    EXPECT_EQ(draws[2].label.alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(draws[2].color, Color::black());
}

TEST_F(InterfaceDrawListTest, FilledImagesShowTheirFractionAndClearOnesNothing) {
    Image* bar = Element<Image>("bar", Rect(0, 0, 100, 10));
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.5f);
    // Covers the whole screen in canvas units, yet a fully transparent image must leave no draw.
    // With the zero fill below also dropped, only the half-filled bar remains: half of 200 by 20
    // pixels is 2000.
    Element<Image>("blocker", Rect(0, 0, 360, 720))->SetColor(Color::clear());
    Image* empty = Element<Image>("empty", Rect(0, 0, 10, 10));
    empty->SetType(Image::Type::Filled);
    empty->SetFillAmount(0.0f);
    const std::vector<UiDraw> draws = Collect();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_FLOAT_EQ(UiGeometry::Area(draws[0].triangles), 0.5f * 200.0f * 20.0f);
}

TEST_F(InterfaceDrawListTest, AHeldButtonDarkensWhatItShows) {
    Image* face = Element<Image>("play", Rect(100, 100, 100, 50));
    face->gameObject()->AddComponent<Button>();
    GameObject* captionObject = GameObject::Create("caption", face->transform());
    Text* caption = captionObject->AddComponent<Text>();
    caption->SetText("Play");
    // White makes the shading visible: black, the colour an untouched label is drawn in, would
    // stay black when multiplied.
    caption->SetColor(Color::white());
    Image* other = Element<Image>("other", Rect(0, 0, 50, 50));

    // Pointer positions are in pixels. The button spans 200 to 400 across and 200 to 300 up, so
    // (250, 250) hits it, while the other image ends at 100. The press shows in the draws after
    // the next frame.
    backend.Press(Vector2(250, 250));
    backend.RunFrame();
    std::vector<UiDraw> draws = Collect();
    ASSERT_EQ(draws.size(), 3u);
    const float shade = InterfaceDrawList::kPressedShade;
    EXPECT_EQ(draws[0].color, Color(shade, shade, shade, 1.0f));
    // The caption is drawn after its parent and before the parent's next sibling, and it darkens
    // with the button although it has no Button of its own. Alpha stays at 1.
    EXPECT_EQ(draws[1].color, Color(shade, shade, shade, 1.0f));
    EXPECT_EQ(draws[2].color, other->color());

    backend.Release(Vector2(250, 250));
    backend.RunFrame();
    draws = Collect();
    EXPECT_EQ(draws[0].color, Color::white());
}

}  // namespace

namespace {

TEST_F(InterfaceDrawListTest, ALabelStandingInTheWorldIsDrawnAtItsPlaceBeforeTheInterface) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(Camera::kMainCameraTag);
    auto* camera = cameraObject->AddComponent<Camera>();
    Element<Image>("Panel", Rect(0, 0, 50, 50));
    GameObject* block = GameObject::Create("CountLabel");
    block->transform()->SetPosition({1, 0.5f, 10});
    auto* count = block->AddComponent<Text>();
    count->SetText("5");
    count->SetFontSize(48);
    auto* hidden = GameObject::Create("Hidden")->AddComponent<Text>();
    hidden->SetText("behind");
    // The camera stands at the origin looking along positive z, so this label is behind it and the
    // one at z 10 is in front.
    hidden->transform()->SetPosition({0, 0, -10});
    backend.RunFrame();

    const std::vector<UiDraw> draws = Collect();
    ASSERT_GE(draws.size(), 2u);
    ASSERT_TRUE(draws[0].isLabel);
    EXPECT_EQ(draws[0].label.text, "5");
    const Vector3 at = camera->WorldToScreenPoint({1, 0.5f, 10});
    EXPECT_NEAR(draws[0].label.box.center().x, at.x, 0.5f);
    EXPECT_NEAR(draws[0].label.box.center().y, at.y, 0.5f);
    EXPECT_GT(draws[0].label.pixelSize, 0);
    EXPECT_FALSE(draws[1].isLabel) << "the panel comes after, on top; the label behind the "
                                      "camera is not drawn";
    EXPECT_EQ(draws.size(), 2u);
}

// A camera looking down as it passes over a label: once the label's top has slipped behind the
// near plane, only its foot is still just in front, and its size would be measured across the
// camera's own plane (thousands of pixels, one colour over the whole screen). Such a label is
// not drawn; one a few steps farther ahead, wholly in front, is, at a sensible size.
TEST_F(InterfaceDrawListTest, ALabelWhoseTopHasSlippedBehindTheCameraIsNotDrawn) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(Camera::kMainCameraTag);
    cameraObject->transform()->SetRotation(Quaternion::Euler(27.0f, 0.0f, 0.0f));
    cameraObject->AddComponent<Camera>();
    auto* label = GameObject::Create("CountLabel")->AddComponent<Text>();
    label->SetText("3");
    label->SetFontSize(80);
    struct Case {
        float z;
        bool drawn;
    };
    // With the view pitched 27 degrees down, a point at height -6.85 and z -3.11 is about 0.34
    // ahead of the camera. A font size of 80 makes the label 0.8 units tall, and rising that far
    // costs about 0.36 of depth, so its top falls behind. At z 2 the same point is about 4.9 ahead
    // and the whole label stays in front.
    for (const Case c : {Case{-3.11f, false}, Case{2.0f, true}}) {
        SCOPED_TRACE(c.z);
        label->transform()->SetPosition({-0.9f, -6.85f, c.z});
        backend.RunFrame();
        const std::vector<UiDraw> draws = Collect();
        ASSERT_EQ(draws.size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            // Scale times the rendered pixel size is the label's height on screen.
            EXPECT_LT(draws[0].label.scale * InterfaceDrawList::kWorldLabelPixels,
                      static_cast<float>(Screen::height()));
        }
    }
}

// An outlined label comes after four copies of itself in the outline's colour, each shifted
// by the outline's distance (in canvas units, here two pixels each) one way on both axes.
TEST_F(InterfaceDrawListTest, AnOutlinedLabelIsRingedByFourShiftedCopies) {
    Text* label = Element<Text>("label", Rect(10, 100, 200, 40));
    label->SetText("12");
    label->SetFontSize(20);
    label->SetColor(Color(1, 1, 1, 0.5f));
    auto* outline = label->gameObject()->AddComponent<Outline>();
    outline->effectColor = Color(0, 0, 0, 0.8f);
    outline->effectDistance = Vector2(1, 2);
    const std::vector<UiDraw> draws = Collect();
    ASSERT_EQ(draws.size(), 5u);
    // The label itself comes last, over its copies, and its box is the origin the shifts are
    // measured from.
    const Rect box = draws[4].label.box;
    EXPECT_EQ(draws[4].color, Color(1, 1, 1, 0.5f));
    std::vector<Vector2> shifts;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(draws[i].label.text, "12");
        // The outline's alpha is multiplied by the label's, 0.8 x 0.5 = 0.4, so a fading label
        // takes its outline with it.
        EXPECT_EQ(draws[i].color, Color(0, 0, 0, 0.4f));
        shifts.emplace_back(draws[i].label.box.x - box.x, draws[i].label.box.y - box.y);
    }
    EXPECT_EQ(shifts, (std::vector<Vector2>{{2, 4}, {-2, 4}, {2, -4}, {-2, -4}}));
    outline->SetEnabled(false);
    EXPECT_EQ(Collect().size(), 1u);
}

// A masked graphic carries its mask's rectangle to the pass, which cuts it there; one wholly
// outside its mask is not drawn at all.
TEST_F(InterfaceDrawListTest, GraphicsBelowAMaskAreClippedToItAndThoseOutsideAreDropped) {
    Image* window = Element<Image>("Window", Rect(100, 100, 100, 100));
    window->gameObject()->AddComponent<RectMask>();
    // Works like Element but parents to the window, so areas are offsets from the window's lower
    // left corner. HalfIn covers 150 to 250 canvas units on both axes and overlaps the window's
    // 100 to 200; Outside starts at height 250, above the window's top.
    auto place = [&](const char* name, const Rect& area) {
        GameObject* object = GameObject::Create(name, window->transform());
        RectTransform* rect = object->AddComponent<RectTransform>();
        rect->SetAnchors(Vector2::zero(), Vector2::zero());
        rect->SetPivot(Vector2::zero());
        rect->SetSizeDelta(area.size());
        rect->SetAnchoredPosition(area.min());
        return object->AddComponent<Image>();
    };
    place("HalfIn", Rect(50, 50, 100, 100));
    place("Outside", Rect(0, 150, 100, 100));
    backend.RunFrame();

    const std::vector<UiDraw> draws = Collect();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].clip, Rect(200, 200, 200, 200)) << "the mask itself, in pixels";
    ASSERT_TRUE(draws[1].clip);
    EXPECT_EQ(*draws[1].clip, Rect(200, 200, 200, 200));
}

}  // namespace

namespace {

// The font size also sets the height in the world, at a hundredth of a unit per point: 48 gives
// 0.48 units.
struct WorldLabelCase {
    const char* text;
    int fontSize;
    float distance;  // in front of the camera
};

// The base fixture already derives from Test, so only the parameter interface is added.
class WorldLabelSizeTest : public InterfaceDrawListTest,
                           public ::testing::WithParamInterface<WorldLabelCase> {};

// Near or far, small or huge, a world label is rendered at one pixel size and only its drawing
// is scaled to what the camera sees.
TEST_P(WorldLabelSizeTest, IsRenderedAtOneSizeAndScaledToItsDistance) {
    const WorldLabelCase c = GetParam();
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(Camera::kMainCameraTag);
    auto* camera = cameraObject->AddComponent<Camera>();
    auto* label = GameObject::Create("CountLabel")->AddComponent<Text>();
    label->transform()->SetPosition({0, 0, c.distance});
    label->SetText(c.text);
    label->SetFontSize(c.fontSize);
    backend.RunFrame();

    const std::vector<UiDraw> draws = Collect();
    ASSERT_FALSE(draws.empty());
    const UiLabel& drawn = draws[0].label;
    EXPECT_EQ(drawn.pixelSize, InterfaceDrawList::kWorldLabelPixels);
    EXPECT_EQ(drawn.box.width, 0.0f) << "a world label does not wrap";
    // Projects the foot and top of a label of this height at the same depth; the difference is its
    // height in pixels. The tolerance is a thousandth of that height, since the cases differ
    // hugely in size.
    const float seen = camera->WorldToScreenPoint({0, c.fontSize * 0.01f, c.distance}).y -
                       camera->WorldToScreenPoint({0, 0, c.distance}).y;
    EXPECT_NEAR(drawn.scale * InterfaceDrawList::kWorldLabelPixels, seen, seen * 1e-3f);
}

// The fourth case is 1000 units tall seen from 2 away, far beyond the screen, and must still be
// rendered at the common pixel size.
INSTANTIATE_TEST_SUITE_P(Labels, WorldLabelSizeTest,
                         ::testing::Values(WorldLabelCase{"5", 48, 0.31f},
                                           WorldLabelCase{"5", 48, 10.0f},
                                           WorldLabelCase{"12", 48, 500.0f},
                                           WorldLabelCase{"100", 100000, 2.0f},
                                           WorldLabelCase{"a label of many words", 200, 1.0f}));

}  // namespace
