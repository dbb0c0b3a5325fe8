#pragma once

#include "platform/backend/gl/GlProgram.h"

class Camera;

// Paints the sky behind the world: the camera's background colour overhead fading to its
// horizon colour where the horizon crosses the screen. A camera without a horizon colour keeps
// the plain background the frame was cleared to.
class GlSkyPass {
public:
    GlSkyPass() = default;
    ~GlSkyPass();
    GlSkyPass(const GlSkyPass&) = delete;
    GlSkyPass& operator=(const GlSkyPass&) = delete;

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
