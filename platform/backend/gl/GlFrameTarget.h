#pragma once

#include "platform/backend/gl/RgbaImage.h"

// The frame is drawn into a buffer of our own and then copied to the window, so reading it
// back for a screenshot is defined whether or not the window is on screen.
class GlFrameTarget {
public:
    GlFrameTarget() = default;
    ~GlFrameTarget();
    GlFrameTarget(const GlFrameTarget&) = delete;
    GlFrameTarget& operator=(const GlFrameTarget&) = delete;

    // Makes the buffer the given size (when it changed) and draws into it from now on.
    void Bind(int width, int height);
    void CopyToWindow() const;
    // The last drawn frame, top row first, opaque.
    RgbaImage Read() const;

private:
    void Release();

    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool failed_ = false;  // tried at this size and refused: not tried again every frame
};
