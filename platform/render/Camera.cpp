/*
 * Maps points between the world, the viewport and screen pixels for a perspective view, and builds
 * the OpenGL matrices and the view volume that match. A world point is turned into the camera's
 * own space, divided by the half size of the view at its depth, then scaled to pixels; the way
 * back runs these steps in reverse, so z must carry the depth throughout. Points, rays, projection
 * and volume agree because they share HalfHeightAtUnitDepth and aspect. No result is kept between
 * calls, so one taken before the camera moves or the screen is resized no longer fits.
 */
#include "platform/render/Camera.h"

#include <cmath>
#include <vector>

#include "platform/engine/Mathf.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace {

// A point in the camera's own plane has no projection; dividing by a tiny depth instead of zero
// sends it far off screen rather than to infinity.
constexpr float kMinDepth = 1e-6f;

// Keeps the sign, so a point just behind the camera stays behind; exactly 0 counts as in front.
float SafeDepth(float depth) {
    if (std::fabs(depth) >= kMinDepth) return depth;
    return depth < 0.0f ? -kMinDepth : kMinDepth;
}

// Columns lie one after another, so a row's elements are four apart: row 1 fills m[1], m[5], m[9]
// and m[13].
void SetRow(Camera::Matrix& m, int row, const Vector3& axis, float translation) {
    m[0 * 4 + row] = axis.x;
    m[1 * 4 + row] = axis.y;
    m[2 * 4 + row] = axis.z;
    m[3 * 4 + row] = translation;
}

}  // namespace

Camera* Camera::main() {
    // Asked every frame; the list keeps its room.
    static std::vector<Camera*> cameras;
    World::Current().FindObjectsOfType(cameras);
    for (Camera* camera : cameras) {
        if (camera->enabled() && camera->CompareTag(kMainCameraTag)) return camera;
    }
    return nullptr;
}

float Camera::aspect() const {
    const int height = pixelHeight();
    if (height <= 0) return 1.0f;
    return static_cast<float>(pixelWidth()) / static_cast<float>(height);
}

int Camera::pixelWidth() const {
    return Screen::width();
}

int Camera::pixelHeight() const {
    return Screen::height();
}

float Camera::HalfHeightAtUnitDepth() const {
    return std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
}

Vector3 Camera::WorldToCamera(const Vector3& world) const {
    const Transform* t = transform();
    // The position comes off before the turn, the reverse of CameraToWorld. Leaving scale out
    // keeps depth in world units.
    return Quaternion::Inverse(t->rotation()) * (world - t->position());
}

Vector3 Camera::CameraToWorld(const Vector3& local) const {
    const Transform* t = transform();
    return t->position() + t->rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 local = WorldToCamera(world);
    // With a 60 degree view the half height at depth 10 is about 5.77, so a local y of 5.77 lands
    // at 1, the top edge. Behind the camera both half sizes are negative, which mirrors the point;
    // the unclamped z returned lets callers tell.
    const float halfHeight = HalfHeightAtUnitDepth() * SafeDepth(local.z);
    const float halfWidth = halfHeight * aspect();
    return Vector3(0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, local.z);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // Multiplying needs no SafeDepth: at depth 0 every viewport point becomes the camera's
    // position.
    const float halfHeight = HalfHeightAtUnitDepth() * viewport.z;
    const float halfWidth = halfHeight * aspect();
    const Vector3 local((2.0f * viewport.x - 1.0f) * halfWidth,
                        (2.0f * viewport.y - 1.0f) * halfHeight, viewport.z);
    return CameraToWorld(local);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    // At least one pixel, so that a screen without size does not divide by zero.
    const float width = static_cast<float>(Mathf::Max(pixelWidth(), 1));
    const float height = static_cast<float>(Mathf::Max(pixelHeight(), 1));
    return Vector3(screen.x / width, screen.y / height, screen.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    return Vector3(viewport.x * static_cast<float>(pixelWidth()),
                   viewport.y * static_cast<float>(pixelHeight()), viewport.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 onNearPlane =
        ViewportToWorldPoint(Vector3(viewport.x, viewport.y, nearClipPlane));
    // The direction is as long as the way from the camera to the near plane, 0.3 at the centre by
    // default, so nearClipPlane must not be 0.
    return Ray(onNearPlane, onNearPlane - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

Camera::Matrix Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    const Vector3 position = t->position();
    const Vector3 right = t->right();
    const Vector3 up = t->up();
    const Vector3 forward = t->forward();
    Matrix m{};
    SetRow(m, 0, right, -Vector3::Dot(right, position));
    SetRow(m, 1, up, -Vector3::Dot(up, position));
    // For a camera at z -10 facing +z the translation is -10, which puts the world's origin at eye
    // z -10, ten units ahead.
    SetRow(m, 2, -forward, Vector3::Dot(forward, position));
    SetRow(m, 3, Vector3::zero(), 1.0f);
    return m;
}

Camera::Matrix Camera::projectionMatrix() const {
    const float focal = 1.0f / HalfHeightAtUnitDepth();
    const float near = nearClipPlane;
    const float far = farClipPlane;
    Matrix m{};
    m[0] = focal / aspect();
    m[5] = focal;
    m[10] = (far + near) / (near - far);
    // Makes clip w the depth in front of the camera. Eye z -near then gives clip z -near over w
    // near, which is -1, and eye z -far gives 1; the two planes must differ.
    m[11] = -1.0f;
    m[14] = 2.0f * far * near / (near - far);
    return m;
}

// Each side plane holds the camera's position and one edge of the view; a point inside has a
// local height of at most t times its depth (t the tangent of half the view's angle), so the
// inward normal is (forward t - up) over its length, and likewise for the other sides.
ViewVolume Camera::viewVolume() const {
    const Transform* t = transform();
    const Vector3 at = t->position();
    const Quaternion turn = t->rotation();
    const Vector3 forward = turn * Vector3::forward();
    const Vector3 up = turn * Vector3::up();
    const Vector3 right = turn * Vector3::right();
    const float tall = HalfHeightAtUnitDepth();
    const float wide = tall * aspect();
    const auto side = [&at](const Vector3& normal) {
        const Vector3 n = normal.normalized();
        // The plane passes through the camera, so its offset is the camera's own distance along
        // the normal.
        return ViewVolume::Plane{n, Vector3::Dot(n, at)};
    };
    const float depth = Vector3::Dot(forward, at);
    // The far plane faces back, so its offset is negated too: from z 5 facing +z, the defaults
    // give 5.3 and -1005.
    return ViewVolume({ViewVolume::Plane{forward, depth + nearClipPlane},
                       ViewVolume::Plane{-forward, -(depth + farClipPlane)},
                       side(forward * tall - up), side(forward * tall + up),
                       side(forward * wide - right), side(forward * wide + right)});
}
