/*
 * Checks how CanvasScaler turns a screen size and a reference size into one factor, and how a
 * Canvas applies it. The static functions are tested on plain numbers, while the other checks
 * create an Engine, set the Screen size and read the canvas back. The factor is the number of
 * screen pixels per reference unit, so the canvas rect is the screen size divided by it. Changes
 * to the scaler must show at once, whereas a canvas that already exists is checked against a new
 * screen size only after a frame has run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "tests/support/UiBuilder.h"

namespace {

struct ScaleCase {
    Vector2 screen;
    Vector2 reference;
    // 0 follows the width ratio, 1 the height ratio, and values between blend the two.
    float match;
    float factor;
};

// The ratios are blended as logarithms. For 720 x 720 on a 360 x 720 reference they are 2 and 1,
// with base-2 logarithms 1 and 0; halfway is 0.5, and 2 to that power is about 1.414, where a
// plain average would give 1.5.
TEST(CanvasScalerTest, BlendsWidthAndHeightRatiosInLogSpace) {
    const Vector2 portrait(360.0f, 720.0f);
    const Vector2 landscape(720.0f, 360.0f);
    // The last two rows have a zero side in the screen or the reference. They expect a factor of
    // 1, since no usable ratio exists there.
    const std::vector<ScaleCase> cases = {
        {{360, 720}, portrait, 0.0f, 1.0f},
        {{720, 1440}, portrait, 0.0f, 2.0f},
        {{720, 1440}, portrait, 0.5f, 2.0f},
        {{720, 1440}, portrait, 1.0f, 2.0f},
        // A square screen is twice as wide as the reference but only as high.
        {{720, 720}, portrait, 0.0f, 2.0f},
        {{720, 720}, portrait, 1.0f, 1.0f},
        {{720, 720}, portrait, 0.5f, std::sqrt(2.0f)},
        {{1080, 1920}, portrait, 0.0f, 3.0f},
        {{1080, 1920}, portrait, 1.0f, 1920.0f / 720.0f},
        {{1440, 720}, landscape, 0.0f, 2.0f},
        {{0, 720}, portrait, 0.0f, 1.0f},
        {{720, 1440}, {0, 0}, 0.0f, 1.0f},
    };
    for (const ScaleCase& c : cases) {
        EXPECT_FLOAT_EQ(CanvasScaler::ScaleFactorFor(c.screen, c.reference, c.match), c.factor)
            << c.screen.x << " x " << c.screen.y << " for " << c.reference.x << " x "
            << c.reference.y << " matching " << c.match;
    }
}

// Expanding keeps the whole reference on screen: the canvas grows along the screen's longer
// side instead of cutting into the shorter one.
TEST(CanvasScalerTest, ExpandingKeepsTheCanvasAtLeastTheReferenceBothWays) {
    struct Case {
        Vector2 screen;
        Vector2 reference;
        Vector2 canvas;
    };
    const Vector2 portrait(360.0f, 720.0f);
    const Vector2 landscape(720.0f, 360.0f);
    // Expanding uses the smaller ratio. A 300 x 900 screen on 360 x 720 has ratios 0.833 and 1.25,
    // and dividing by 0.833 gives a canvas of 360 x 1080; the larger ratio would leave it only 240
    // wide.
    for (const Case& c :
         {Case{{300, 900}, portrait, {360, 1080}}, Case{{405, 810}, portrait, {360, 720}},
          Case{{500, 500}, portrait, {720, 720}}, Case{{800, 500}, landscape, {720, 450}},
          Case{{1000, 400}, landscape, {900, 360}}}) {
        Engine engine;
        // Set before the canvas is made, so no frame has to run for the canvas to have this size.
        Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        Canvas* canvas = UiBuilder::MakeCanvas();
        auto* scaler = canvas->GetComponent<CanvasScaler>();
        scaler->SetReferenceResolution(c.reference);
        scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
        const Vector2 size = canvas->rectTransform()->rect().size();
        // Factors such as 0.833 are not exact in floating point, so the sizes are compared with a
        // small tolerance.
        EXPECT_NEAR(size.x, c.canvas.x, 1e-3f) << c.screen.x << " x " << c.screen.y;
        EXPECT_NEAR(size.y, c.canvas.y, 1e-3f) << c.screen.x << " x " << c.screen.y;
    }
    // A screen without width gives 1 instead of 0, which keeps the factor usable as a divisor.
    EXPECT_FLOAT_EQ(CanvasScaler::ExpandFactorFor({0, 720}, portrait), 1.0f);
}

TEST(CanvasScalerTest, DefaultsToThePortraitReferenceMatchingWidth) {
    Engine engine;
    Screen::SetSize(720, 720);
    CanvasScaler* scaler = GameObject::Create("Canvas")->AddComponent<CanvasScaler>();
    EXPECT_EQ(scaler->referenceResolution(), Vector2(360.0f, 720.0f));
    // 720 / 360 is 2, while matching the height would give 720 / 720, which is 1.
    EXPECT_FLOAT_EQ(scaler->scaleFactor(), 2.0f);
}

TEST(CanvasScalerTest, CanvasCoversTheScreenInReferenceUnits) {
    Engine engine;
    Screen::SetSize(720, 1440);
    Canvas* canvas = UiBuilder::MakeCanvas();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    // The position is the middle of the screen in pixels, but the rect is in reference units: 360
    // x 720 times the scale of 2 gives back the 720 x 1440 screen.
    EXPECT_EQ(canvas->transform()->position(), Vector3(360.0f, 720.0f, 0.0f));
    EXPECT_EQ(canvas->transform()->localScale(), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(canvas->rectTransform()->rect().size(), Vector2(360.0f, 720.0f));
    EXPECT_EQ(canvas->rectTransform()->ScreenRect(), Rect(0.0f, 0.0f, 720.0f, 1440.0f));
}

TEST(CanvasScalerTest, ChangesToTheScalerApplyAtOnce) {
    Engine engine;
    Screen::SetSize(1440, 720);
    Canvas* canvas = UiBuilder::MakeCanvas();
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 4.0f);

    // The width ratio falls from 1440 / 360 to 1440 / 720, so the factor goes from 4 to 2. No
    // frame runs in this test, so the canvas has to be right straight after the call.
    scaler->SetReferenceResolution(Vector2(720.0f, 360.0f));
    EXPECT_EQ(canvas->transform()->localScale(), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(canvas->rectTransform()->rect().size(), Vector2(720.0f, 360.0f));

    // Without an active scaler the factor is 1 and the canvas is measured in screen pixels.
    scaler->SetEnabled(false);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    EXPECT_EQ(canvas->rectTransform()->rect().size(), Vector2(1440.0f, 720.0f));
}

TEST(CanvasScalerTest, CanvasFollowsTheScreenAtTheStartOfTheNextFrame) {
    Engine engine;
    HeadlessBackend backend{engine, 0.02f};
    Canvas* canvas = UiBuilder::MakeCanvas();
    // The canvas already exists here, so it has to pick up the new size: 1080 / 360 is 3.
    Screen::SetSize(1080, 2160);
    backend.RunFrame();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 3.0f);
    EXPECT_EQ(canvas->rectTransform()->ScreenRect(), Rect(0.0f, 0.0f, 1080.0f, 2160.0f));

    // Turning the screen swaps its sides, and the canvas has to follow that just as it follows a
    // new size.
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    backend.RunFrame();
    EXPECT_EQ(canvas->rectTransform()->ScreenRect(), Rect(0.0f, 0.0f, 2160.0f, 1080.0f));
}

}  // namespace
