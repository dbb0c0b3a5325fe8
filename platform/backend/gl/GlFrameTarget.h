#pragma once

#include "platform/ui/RgbaImage.h"

// A frame to be read back is drawn into a buffer of our own and then copied to the window, so
// reading it for a screenshot is defined whether or not the window is on screen. Other frames
// go straight to the window: the copy costs a software renderer a pass over every pixel, and
// the first one a shader to build before the first frame can show.
class GlFrameTarget {
public:
    GlFrameTarget() = default;
    ~GlFrameTarget();
    GlFrameTarget(const GlFrameTarget&) = delete;
    GlFrameTarget& operator=(const GlFrameTarget&) = delete;

    // Makes the buffer the given size (when it changed) and draws into it from now on.
    void Bind(int width, int height);
    // Draws into the window's own buffer from now on.
    static void BindWindow(int width, int height);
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
