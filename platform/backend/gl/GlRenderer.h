#pragma once

#include <vector>

#include "platform/backend/gl/GlFrameTarget.h"
#include "platform/backend/gl/GlInterfacePass.h"
#include "platform/backend/gl/GlSkyPass.h"
#include "platform/backend/gl/GlWorldPass.h"
#include "platform/backend/gl/UiDraw.h"
#include "platform/backend/gl/WorldDrawList.h"
#include "platform/ui/RgbaImage.h"

class Camera;
class SdlOverlays;

// Draws one frame with the current OpenGL context: the sky in the main camera's background
// colour (fading to its horizon colour), the world through that camera in its fog, the
// interface, then the platform overlays on top. Without a camera the world is not drawn and
// the sky is black.
class GlRenderer {
public:
    // False, logged, when the shaders do not build on this driver.
    bool Initialize();
    // A kept frame is drawn where Read finds it; any frame ends up in the window.
    void Draw(int pixelWidth, int pixelHeight, const SdlOverlays& overlays, bool keep);
    // The last kept frame, top row first.
    RgbaImage Read() const { return target_.Read(); }
    // How many primitives the last frame drew, for the benchmark's and tests' sake.
    int worldInstanceCount() const { return world_.Count(); }

private:
    GlFrameTarget target_;
    GlSkyPass skyPass_;
    GlWorldPass worldPass_;
    GlInterfacePass interfacePass_;
    WorldDrawList world_;
    std::vector<UiDraw> interface_;
    std::vector<Camera*> cameras_;
};
