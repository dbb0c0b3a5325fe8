/*
 * Checks a camera's conversions between world, viewport and screen, along with its rays, matrices,
 * view volume and the choice of main camera. Most tests repeat over a shared list of poses and
 * compare one conversion with its inverse or with another route to the same point, while a few use
 * values worked out by hand. Expected pixels assume a 360 x 720 screen until a test resizes it.
 * Two tolerance helpers scale the allowed error, one for world units and one for pixels. A camera
 * belongs to its game object, so tests remove it by destroying that object.
 */
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "tests/platform/engine/MathTestSupport.h"

namespace {

struct Pose {
    Vector3 position;
    // Degrees about x, y and z, turned into a rotation by Quaternion::Euler.
    Vector3 euler;
};

// Runs from no rotation through a half turn to turns about all three axes. The last pose lies
// about 707 units from the origin, where float rounding is large enough to test the tolerances.
const std::vector<Pose> kPoses = {
    {{0, 0, 0}, {0, 0, 0}},      {{3, -2, 5}, {10, 30, 0}}, {{0, 5, -10}, {30, 0, 0}},
    {{-4, 1, 2}, {0, -135, 15}}, {{0, 0, 0}, {0, 180, 0}},  {{100, 20, 700}, {-20, 75, -40}},
};

class CameraTest : public ::testing::Test {
protected:
    // Clip planes and field of view keep the camera's defaults; a test that needs others sets them
    // on the returned camera. The caller does not own the pointer.
    Camera* MakeCamera(const Pose& pose = {}, const std::string& tag = GameObject::kUntagged) {
        GameObject* go = GameObject::Create("Camera");
        go->SetTag(tag);
        go->transform()->SetPositionAndRotation(pose.position, Quaternion::Euler(pose.euler));
        return go->AddComponent<Camera>();
    }

    // Declared before the backend because the backend is built from a reference to it.
    Engine engine;
    HeadlessBackend backend{engine, 0.02f};
};

// Float rounding grows with the size of the numbers involved.
float ToleranceFor(const Vector3& v) {
    // The 1 keeps a minimum of 2e-5 near the origin, where a purely relative tolerance would
    // shrink to nothing. At a magnitude of 707 the result is about 0.014.
    return 2e-5f * (1.0f + v.magnitude());
}

// A world point is only as exact as a float at its distance from the origin; seen from close
// by, that rounding covers many pixels. The default camera shows 720 / (2 tan 30) pixels per
// unit at depth 1.
float PixelTolerance(const Vector3& world, float depth) {
    constexpr float kPixelsPerUnitAtDepthOne = 623.5f;
    // At a magnitude of 707 and a depth of 0.3 this allows about 0.18 pixels; at depth 400 the
    // same point gets little more than the fixed 0.001. The absolute value keeps the tolerance
    // positive for points behind the camera. A depth of 0 would make it infinite and accept
    // anything.
    return 1e-3f + std::numeric_limits<float>::epsilon() * (1.0f + world.magnitude()) *
                       kPixelsPerUnitAtDepthOne / std::fabs(depth);
}

// Matrices are stored column by column, so row r of column c is at m[c * 4 + r]. The point counts
// as having a fourth coordinate of 1, which is why m[12 + r], the translation, is added whole. The
// result is not yet divided by w; the caller does that.
Vector3 Multiply(const Camera::Matrix& m, const Vector3& p, float& w) {
    auto row = [&](int r) { return m[r] * p.x + m[4 + r] * p.y + m[8 + r] * p.z + m[12 + r]; };
    w = row(3);
    return Vector3(row(0), row(1), row(2));
}

// Gives a times b, so a point multiplied by the result goes through b first and then a. The output
// must start zeroed because the inner loop adds to it.
Camera::Matrix Product(const Camera::Matrix& a, const Camera::Matrix& b) {
    Camera::Matrix out{};
    for (int col = 0; col < 4; ++col) {
        for (int r = 0; r < 4; ++r) {
            for (int k = 0; k < 4; ++k) out[col * 4 + r] += a[k * 4 + r] * b[col * 4 + k];
        }
    }
    return out;
}

// The pixels include two opposite corners and the centre. A screen point's z is its distance ahead
// of the camera in world units, not a normalised depth, so it must come back unchanged too.
TEST_F(CameraTest, ScreenPointsSurviveTheTripThroughTheWorld) {
    const std::vector<Vector2> pixels = {{0, 0}, {180, 360}, {360, 720}, {50, 600}, {333, 12}};
    for (const Pose& pose : kPoses) {
        Camera* camera = MakeCamera(pose);
        for (const Vector2& pixel : pixels) {
            for (float depth : {0.3f, 1.0f, 12.5f, 400.0f}) {
                const Vector3 screen(pixel.x, pixel.y, depth);
                SCOPED_TRACE(::testing::PrintToString(pose.euler) + " " +
                             ::testing::PrintToString(screen));
                const Vector3 world = camera->ScreenToWorldPoint(screen);
                EXPECT_TRUE(
                    Near(camera->WorldToScreenPoint(world), screen, PixelTolerance(world, depth)));
            }
        }
        Destroy(camera->gameObject());
    }
}

TEST_F(CameraTest, WorldPointsInFrontSurviveTheTripThroughTheScreen) {
    // Offsets are in the camera's own axes, with z ahead. At depth 90 the view is only about 26
    // units wide to each side, so (-40, 25, 90) is off the screen: the mapping has to hold there
    // as well.
    const std::vector<Vector3> offsets = {
        {0, 0, 1}, {2, -3, 10}, {-40, 25, 90}, {0.1f, 0.2f, 0.5f}};
    for (const Pose& pose : kPoses) {
        Camera* camera = MakeCamera(pose);
        for (const Vector3& offset : offsets) {
            const Vector3 world = pose.position + Quaternion::Euler(pose.euler) * offset;
            SCOPED_TRACE(::testing::PrintToString(pose.euler) + " " +
                         ::testing::PrintToString(offset));
            const Vector3 screen = camera->WorldToScreenPoint(world);
            // Rotating and moving the offset along with the camera leaves its distance ahead
            // unchanged, so the depth must equal the offset's z.
            EXPECT_NEAR(screen.z, offset.z, ToleranceFor(world));
            // Both tolerances are added because error comes in twice: from the rounded screen
            // point and from the rounded world point.
            EXPECT_TRUE(Near(camera->ScreenToWorldPoint(screen), world,
                             ToleranceFor(screen) + ToleranceFor(world)));
        }
        Destroy(camera->gameObject());
    }
}

TEST_F(CameraTest, StraightAheadIsTheScreenCentreAndBehindHasNegativeDepth) {
    for (const Pose& pose : kPoses) {
        Camera* camera = MakeCamera(pose);
        const Vector3 forward = camera->transform()->forward();
        for (float distance : {0.5f, 7.0f, 250.0f}) {
            SCOPED_TRACE(::testing::PrintToString(pose.euler) + " at " + std::to_string(distance));
            const Vector3 world = pose.position + forward * distance;
            EXPECT_TRUE(Near(camera->WorldToScreenPoint(world), Vector3(180, 360, distance),
                             PixelTolerance(world, distance)));
            // Only the depth is checked here. Its sign is what tells a caller that the point is
            // behind, so it must be negative and not just a distance.
            const Vector3 behind = camera->WorldToScreenPoint(pose.position - forward * distance);
            EXPECT_NEAR(behind.z, -distance, ToleranceFor(behind));
        }
        Destroy(camera->gameObject());
    }
}

// The field of view is vertical: at 90 degrees the top edge at depth 10 is 10 up, and on a
// 360 x 720 screen the side edge is half as far out.
TEST_F(CameraTest, FieldOfViewIsVerticalAndAspectWidensIt) {
    Camera* camera = MakeCamera();
    camera->fieldOfView = 90.0f;
    struct Case {
        Vector3 world;
        Vector3 viewport;
    };
    // At 90 degrees the half height equals the depth and the half width is half of that. For (2.5,
    // 5, 20) they are 20 and 10, so x is 0.5 + 2.5 / 20 = 0.625 and y is 0.5 + 5 / 40 = 0.625.
    for (const Case& c :
         {Case{{0, 10, 10}, {0.5f, 1, 10}}, Case{{5, 0, 10}, {1, 0.5f, 10}},
          Case{{-5, -10, 10}, {0, 0, 10}}, Case{{2.5f, 5, 20}, {0.625f, 0.625f, 20}}}) {
        EXPECT_TRUE(Near(camera->WorldToViewportPoint(c.world), c.viewport))
            << ::testing::PrintToString(c.world);
    }
    // Turning the screen on its side leaves the half height at depth 10 as it was, but the half
    // width becomes 20, so (20, 10, 10) is now the top right corner.
    Screen::SetSize(720, 360);
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    EXPECT_TRUE(Near(camera->WorldToViewportPoint({20, 10, 10}), {1, 1, 10}));
}

// X runs right and y up on the screen, whichever way the camera is turned.
TEST_F(CameraTest, ScreenAxesFollowTheCameraRightAndUp) {
    for (const Pose& pose : kPoses) {
        Camera* camera = MakeCamera(pose);
        const Transform* t = camera->transform();
        const Vector3 ahead = pose.position + t->forward() * 10.0f;
        SCOPED_TRACE(::testing::PrintToString(pose.euler));
        // One unit sideways at depth 10 is about 62 pixels, well beyond the 1 pixel asked for. The
        // other coordinate must stay at the centre, which rules out any roll or skew.
        const Vector3 right = camera->WorldToScreenPoint(ahead + t->right());
        const Vector3 up = camera->WorldToScreenPoint(ahead + t->up());
        EXPECT_GT(right.x, 180.0f + 1.0f);
        EXPECT_NEAR(right.y, 360.0f, 1e-3f);
        EXPECT_GT(up.y, 360.0f + 1.0f);
        EXPECT_NEAR(up.x, 180.0f, 1e-3f);
        Destroy(camera->gameObject());
    }
    // A quarter turn about y faces the camera along +X, so its right-hand side is -Z. The expected
    // values are written out here instead of being read from the transform under test.
    Camera* turned = MakeCamera({{0, 0, 0}, {0, 90, 0}});
    EXPECT_TRUE(Near(turned->WorldToScreenPoint({5, 0, 0}), {180, 360, 5}));
    EXPECT_GT(turned->WorldToScreenPoint({5, 0, -1}).x, 180.0f);
}

TEST_F(CameraTest, ViewportAndScreenScaleByTheScreenSize) {
    Camera* camera = MakeCamera();
    struct Case {
        int width, height;
        Vector3 screen, viewport;
    };
    // Only x and y scale; z passes through, even when negative or zero. Points off the screen are
    // not clamped: 1000 / 800 = 1.25 and -60 / 600 = -0.1.
    for (const Case& c : {Case{360, 720, {90, 540, 7}, {0.25f, 0.75f, 7}},
                          Case{1280, 720, {640, 0, -2}, {0.5f, 0, -2}},
                          Case{800, 600, {1000, -60, 0}, {1.25f, -0.1f, 0}}}) {
        // The camera was made before this call, so it has to look up the current size on every
        // conversion.
        Screen::SetSize(c.width, c.height);
        SCOPED_TRACE(::testing::PrintToString(c.screen));
        EXPECT_TRUE(Near(camera->ScreenToViewportPoint(c.screen), c.viewport));
        EXPECT_TRUE(Near(camera->ViewportToScreenPoint(c.viewport), c.screen, 1e-3f));
        EXPECT_EQ(camera->pixelWidth(), c.width);
        EXPECT_EQ(camera->pixelHeight(), c.height);
    }
}

TEST_F(CameraTest, AScreenWithoutHeightCountsAsSquare) {
    Camera* camera = MakeCamera();
    // A height of 0 would make width / height infinite and y / height 0 / 0, so both need a
    // fallback.
    Screen::SetSize(800, 0);
    EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
    const Vector3 viewport = camera->ScreenToViewportPoint({400, 0, 3});
    EXPECT_TRUE(std::isfinite(viewport.x) && std::isfinite(viewport.y));
    // This point lies in the camera's own plane, at depth 0, where the perspective divide has
    // nothing to divide by.
    EXPECT_TRUE(std::isfinite(camera->WorldToScreenPoint({1, 1, 0}).x));
}

TEST_F(CameraTest, ScreenRaysStartOnTheNearPlaneAndPassThroughEveryDepth) {
    for (const Pose& pose : kPoses) {
        Camera* camera = MakeCamera(pose);
        for (const Vector2& pixel : {Vector2{180, 360}, Vector2{90, 500}, Vector2{0, 720}}) {
            SCOPED_TRACE(::testing::PrintToString(pose.euler) + " " +
                         ::testing::PrintToString(Vector3(pixel)));
            // The z of 55 must have no effect: the next check expects the ray to start at the near
            // plane whatever depth is passed in.
            const Ray ray = camera->ScreenPointToRay(Vector3(pixel.x, pixel.y, 55.0f));
            const Vector3 start = camera->WorldToScreenPoint(ray.origin);
            EXPECT_TRUE(Near(start, Vector3(pixel.x, pixel.y, camera->nearClipPlane),
                             PixelTolerance(ray.origin, camera->nearClipPlane)));
            // The dot product below is a distance along the ray only because the direction has
            // length 1.
            EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
            for (float depth : {1.0f, 10.0f, 100.0f}) {
                const Vector3 onPixel = camera->ScreenToWorldPoint({pixel.x, pixel.y, depth});
                const Vector3 fromOrigin = onPixel - ray.origin;
                const float along = Vector3::Dot(fromOrigin, ray.direction);
                // Projects the pixel's point onto the ray and goes back out to that distance. The
                // two points agree only if the ray really passes through it.
                EXPECT_TRUE(Near(ray.GetPoint(along), onPixel, ToleranceFor(onPixel)));
            }
        }
        const Ray centre = camera->ViewportPointToRay({0.5f, 0.5f, 0});
        EXPECT_TRUE(Near(centre.direction, camera->transform()->forward()));
        Destroy(camera->gameObject());
    }
}

// What the backend draws with the matrices lands where the projection functions say.
TEST_F(CameraTest, MatricesAgreeWithTheProjection) {
    for (const Pose& pose : kPoses) {
        Camera* camera = MakeCamera(pose);
        // The camera matrix has to be on the right so that it is applied first: world to camera,
        // then camera to clip space.
        const Camera::Matrix clipFromWorld =
            Product(camera->projectionMatrix(), camera->worldToCameraMatrix());
        for (const Vector3& offset : {Vector3{0, 0, 1}, Vector3{2, -3, 10}, Vector3{-4, 2, 30}}) {
            const Vector3 world = pose.position + Quaternion::Euler(pose.euler) * offset;
            SCOPED_TRACE(::testing::PrintToString(pose.euler) + " " +
                         ::testing::PrintToString(offset));
            float w = 0.0f;
            const Vector3 clip = Multiply(clipFromWorld, world, w);
            const Vector3 viewport = camera->WorldToViewportPoint(world);
            // The fourth clip coordinate carries the depth ahead of the camera, which is what
            // makes dividing by it give perspective.
            EXPECT_NEAR(w, viewport.z, ToleranceFor(world));
            // After the divide, the visible range is -1 to 1; adding 1 and halving maps it to the
            // viewport's 0 to 1, so the centre, 0, becomes 0.5.
            EXPECT_NEAR((clip.x / w + 1.0f) * 0.5f, viewport.x, 1e-4f);
            EXPECT_NEAR((clip.y / w + 1.0f) * 0.5f, viewport.y, 1e-4f);
        }
        // Depth follows the OpenGL convention: the near plane maps to -1 and the far plane to 1.
        for (auto [depth, ndcZ] : {std::array<float, 2>{camera->nearClipPlane, -1.0f},
                                   std::array<float, 2>{camera->farClipPlane, 1.0f}}) {
            float w = 0.0f;
            const Vector3 clip =
                Multiply(clipFromWorld, pose.position + camera->transform()->forward() * depth, w);
            EXPECT_NEAR(clip.z / w, ndcZ, 1e-3f) << depth;
        }
        Destroy(camera->gameObject());
    }
}

// Each camera made before the first valid one fails for a different reason: no tag, inactive
// object, disabled component, or inactive parent. Creation order therefore matters here, and a new
// case belongs above the first valid camera.
TEST_F(CameraTest, MainIsTheFirstLiveTaggedCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    MakeCamera({}, "Untagged");
    Camera* inactive = MakeCamera({}, Camera::kMainCameraTag);
    inactive->gameObject()->SetActive(false);
    Camera* disabled = MakeCamera({}, Camera::kMainCameraTag);
    disabled->SetEnabled(false);
    GameObject* hiddenParent = GameObject::Create("Hidden");
    Camera* underHidden = MakeCamera({}, Camera::kMainCameraTag);
    // This camera's own object stays active; only its parent is switched off, so the lookup has to
    // consider the whole chain of parents.
    underHidden->transform()->SetParent(hiddenParent->transform());
    hiddenParent->SetActive(false);
    Camera* first = MakeCamera({}, Camera::kMainCameraTag);
    Camera* second = MakeCamera({}, Camera::kMainCameraTag);

    EXPECT_EQ(Camera::main(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    inactive->gameObject()->SetActive(true);
    // Once active again it comes before the second camera, because it was created earlier; the
    // time of activation does not count.
    EXPECT_EQ(Camera::main(), inactive);
    Destroy(inactive->gameObject());
    Destroy(second->gameObject());
    // Three tagged cameras still exist, but none is live. The destroyed ones must drop out at
    // once, as no frame runs in between.
    EXPECT_EQ(Camera::main(), nullptr);
}

// A point is inside the view volume exactly when it lands on the screen between the clip
// planes, from every pose; a ball counts as seen once any of it reaches in.
TEST_F(CameraTest, TheViewVolumeHoldsWhatLandsOnTheScreenBetweenTheClipPlanes) {
    for (const Pose& pose : kPoses) {
        SCOPED_TRACE(::testing::PrintToString(pose.euler));
        Camera* camera = MakeCamera(pose);
        // Set before the volume is taken, so that the sample depths 39 and 45 fall on either side
        // of the far plane.
        camera->farClipPlane = 40.0f;
        const ViewVolume view = camera->viewVolume();
        int seen = 0;
        for (float vx = -0.3f; vx <= 1.3f; vx += 0.1f) {
            for (float vy = -0.3f; vy <= 1.3f; vy += 0.1f) {
                for (const float depth : {-2.0f, 0.1f, 1.0f, 20.0f, 39.0f, 45.0f}) {
                    const Vector3 world = camera->ViewportToWorldPoint({vx, vy, depth});
                    const bool onScreen = vx > 0.01f && vx < 0.99f && vy > 0.01f && vy < 0.99f &&
                                          depth > camera->nearClipPlane &&
                                          depth < camera->farClipPlane;
                    // Samples between the two conditions are left unjudged. Repeatedly adding 0.1
                    // puts some of them almost exactly on the edges at 0 and 1, where rounding may
                    // decide either way.
                    const bool clearlyOff = vx < -0.05f || vx > 1.05f || vy < -0.05f ||
                                            vy > 1.05f || depth < camera->nearClipPlane ||
                                            depth > camera->farClipPlane;
                    if (onScreen) {
                        EXPECT_TRUE(view.Sees(world, 0.0f)) << vx << ", " << vy;
                    }
                    if (clearlyOff) {
                        EXPECT_FALSE(view.Sees(world, 0.0f)) << vx << ", " << vy;
                    }
                    seen += view.Sees(world, 0.0f) ? 1 : 0;
                }
            }
        }
        EXPECT_GT(seen, 0);
        // A ball whose centre lies a unit behind the camera is seen once it reaches past the
        // near plane, and one beyond the far plane once it reaches back inside.
        const Vector3 behind = camera->ViewportToWorldPoint({0.5f, 0.5f, -1.0f});
        // From depth -1 a radius of 1 reaches just depth 0, still short of the near plane, while
        // 1.5 reaches 0.5 and passes it.
        EXPECT_FALSE(view.Sees(behind, 1.0f));
        EXPECT_TRUE(view.Sees(behind, 1.5f));
        const Vector3 beyond = camera->ViewportToWorldPoint({0.5f, 0.5f, 42.0f});
        // From depth 42 a radius of 1.5 reaches back to 40.5, outside the far plane at 40, and 2.5
        // reaches 39.5, inside it.
        EXPECT_FALSE(view.Sees(beyond, 1.5f));
        EXPECT_TRUE(view.Sees(beyond, 2.5f));
        camera->gameObject()->SetActive(false);
    }
}

}  // namespace
