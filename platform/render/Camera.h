#pragma once

#include <array>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Ray.h"
#include "platform/render/ViewVolume.h"

// A perspective camera looking along its transform's forward, with its transform's up at the
// top of the screen. Only position and rotation count: the scale of the camera's object does
// not change what it sees. Screen points are pixels from the bottom-left corner, viewport points
// run 0 to 1 across the screen, and the z of both is the depth in front of the camera in world
// units (negative for points behind it).
class Camera : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // Column-major 4 x 4, as OpenGL takes it.
    using Matrix = std::array<float, 16>;

    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 1.0f);
    // The sky fades from backgroundColor overhead to this colour at the horizon; a clear colour
    // keeps the whole sky in backgroundColor.
    Color skyHorizonColor = Color::clear();
    // Distance fog: what lies farther than fogStartDistance fades into fogColor, fully at
    // fogEndDistance; no fog while the end is not beyond the start. Nothing farther than the
    // far clip plane is drawn.
    Color fogColor = Color::white();
    float fogStartDistance = 0.0f;
    float fogEndDistance = 0.0f;

    // The first enabled camera on an active object tagged "MainCamera", in creation order.
    static Camera* main();

    // Screen width over height; a screen without height (a minimised window) counts as square.
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the point on the near plane under the given position, away from the camera; the
    // position's z is ignored.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    // World to eye space, in OpenGL's right-handed convention: eye space looks along -z, so the
    // world's forward is flipped on the way.
    Matrix worldToCameraMatrix() const;
    // Eye space to clip space, depth mapped to [-1, 1] between the clip planes.
    Matrix projectionMatrix() const;
    // What the camera sees from where it stands now, between its clip planes.
    ViewVolume viewVolume() const;

private:
    // The tangent of half the vertical field of view: how far up the top of the view lies at
    // depth 1.
    float HalfHeightAtUnitDepth() const;
    Vector3 WorldToCamera(const Vector3& world) const;
    Vector3 CameraToWorld(const Vector3& local) const;
};
