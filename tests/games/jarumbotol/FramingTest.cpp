/*
 * Measures bottles in screen pixels and compares them with the banner's strip, the arrow and the
 * nail. The box of each shape is projected through the camera, the rectangles of a bottle's parts
 * are joined into one, and that rectangle is checked for the player's lane and each opponent's.
 * The scene has to be loaded and run first, because the camera and the interface positions are
 * read from it.
 */
#include <algorithm>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Ads.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "tests/games/jarumbotol/JarumBotolTestScene.h"

namespace Tavoro::JarumBotol {
namespace {

using FramingTest = JarumBotolSceneTest;

// The screen rectangle a shape covers: its unit box (a cylinder's is 2 tall) through its
// transform and the camera, corner by corner.
Rect ScreenRectOf(const MeshRenderer& shape, const Camera& camera) {
    const float halfHeight = shape.primitive == PrimitiveType::Cylinder ? 1.0f : 0.5f;
    // The limits start far outside any screen and the wrong way round, so the first corner
    // replaces all four.
    float xMin = 1e9f, yMin = 1e9f, xMax = -1e9f, yMax = -1e9f;
    for (const float x : {-0.5f, 0.5f}) {
        for (const float y : {-halfHeight, halfHeight}) {
            for (const float z : {-0.5f, 0.5f}) {
                // All eight corners are needed: with a turned shape or a perspective camera, a
                // different corner can be the outermost on each side.
                const Vector3 screen =
                    camera.WorldToScreenPoint(shape.transform()->TransformPoint({x, y, z}));
                xMin = std::min(xMin, screen.x);
                yMin = std::min(yMin, screen.y);
                xMax = std::max(xMax, screen.x);
                yMax = std::max(yMax, screen.y);
            }
        }
    }
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// Every part of a bottle together.
Rect ScreenRectOfBottle(const Transform& bottle, const Camera& camera) {
    Rect whole;
    // The first part replaces the default rectangle instead of joining it, which would otherwise
    // stretch the result to include that rectangle. A bottle without parts gives the default one.
    bool first = true;
    for (const MeshRenderer* part : bottle.gameObject()->GetComponentsInChildren<MeshRenderer>()) {
        const Rect rect = ScreenRectOf(*part, camera);
        whole = first
                    ? rect
                    : Rect::MinMaxRect(
                          std::min(whole.xMin(), rect.xMin()), std::min(whole.yMin(), rect.yMin()),
                          std::max(whole.xMax(), rect.xMax()), std::max(whole.yMax(), rect.yMax()));
        first = false;
    }
    return whole;
}

// On every landscape screen each bottle stands whole on the screen above the banner's strip,
// under its own arrow, and the nail hangs between the arrow and the bottle: the player aims at
// what they see.
TEST_F(FramingTest, EveryBottleStandsWholeAboveTheBannersStrip) {
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{800, 500}, Size{900, 300}, Size{810, 405}, Size{1280, 600}}) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        Screen::SetSize(size.width, size.height);
        Load();
        RunFrames(2);
        ASSERT_EQ(Screen::width(), size.width);
        const float strip = AdsService::BannerHeight(size.width, size.height);
        const Camera* camera = Camera::main();
        ASSERT_NE(camera, nullptr);
        // The player and the opponents share the Character base, so the same checks run on every
        // lane.
        std::vector<Character*> lanes = {Me()};
        for (AI* opponent : Opponents()) lanes.push_back(opponent);
        for (const Character* lane : lanes) {
            SCOPED_TRACE(lane->gameObject()->name());
            const Rect bottle = ScreenRectOfBottle(*lane->Bottle, *camera);
            // Screen y grows upward from the bottom edge, so the strip's height is also the lowest
            // y at which a bottle may stand.
            EXPECT_GE(bottle.yMin(), strip) << "the bottle's foot is under the banner";
            EXPECT_LE(bottle.yMax(), static_cast<float>(size.height));
            EXPECT_GE(bottle.xMin(), 0.0f);
            EXPECT_LE(bottle.xMax(), static_cast<float>(size.width));
            const Vector3 arrow = lane->PushArrow->transform()->position();
            EXPECT_NEAR(bottle.center().x, arrow.x, 2.0f) << "the bottle stands under its arrow";
            const float nail = camera->WorldToScreenPoint(lane->Nail->position()).y;
            EXPECT_LE(nail, arrow.y) << "the nail hangs under the arrow";
            // Strictly above: a nail level with the bottle's top fails.
            EXPECT_GT(nail, bottle.yMax()) << "and over the bottle";
        }
        // The screen goes back to portrait before the next size is set, so the landscape turn of
        // this round does not carry over.
        Screen::SetOrientation(ScreenOrientation::Portrait);
    }
}

}  // namespace
}  // namespace Tavoro::JarumBotol
