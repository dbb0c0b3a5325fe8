#pragma once

#include "platform/backend/gl/GlProgram.h"
#include "platform/engine/Color.h"

class Camera;

// Paints the sky behind the world: the camera's background colour overhead fading to its
// horizon colour where the horizon crosses the screen. The frame is cleared to the horizon
// colour first (ClearColor), so only what lies above the horizon is painted. A camera without
// a horizon colour keeps the plain background.
class GlSkyPass {
public:
    GlSkyPass() = default;
    ~GlSkyPass();
    GlSkyPass(const GlSkyPass&) = delete;
    GlSkyPass& operator=(const GlSkyPass&) = delete;

    // What the frame is cleared to under this camera.
    static Color ClearColor(const Camera& camera);

    bool Initialize();
    void Draw(const Camera& camera, int pixelWidth, int pixelHeight);

private:
    GlProgram program_;
    unsigned vertexArray_ = 0;
    int zenithLocation_ = -1;
    int horizonLocation_ = -1;
    int horizonYLocation_ = -1;
    int spanLocation_ = -1;
};
