/*
 * Owns a framebuffer with a colour and a depth-stencil renderbuffer, which Bind rebuilds when the
 * size changes. A kept frame goes through Bind, the drawing, then CopyToWindow, and Read takes its
 * pixels from the same framebuffer. If the buffer is refused, its name stays 0, which OpenGL takes
 * as the window. The destructor calls OpenGL too, so the context must still be current then.
 */
#include "platform/backend/gl/GlFrameTarget.h"

#include <algorithm>
#include <cstring>

#include "platform/backend/gl/GlHeaders.h"
#include "platform/engine/Log.h"

GlFrameTarget::~GlFrameTarget() {
    Release();
}

void GlFrameTarget::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
}

void GlFrameTarget::Bind(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    const bool resized = width != width_ || height != height_;
    // The stored size starts at 0 and the asked one is at least 1, so the first call builds.
    if (resized || (!framebuffer_ && !failed_)) {
        Release();
        failed_ = false;
        width_ = width;
        height_ = height;
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("window: the frame buffer is incomplete; drawing straight to the window");
            // Release zeroes the names, so the bind below selects the window.
            Release();
            failed_ = true;
        }
    }
    // Needed even when nothing was rebuilt, as CopyToWindow and BindWindow leave the window bound.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

void GlFrameTarget::BindWindow(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, std::max(width, 1), std::max(height, 1));
}

void GlFrameTarget::CopyToWindow() const {
    if (!framebuffer_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Both rectangles have the same size, so each pixel is copied unscaled.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RgbaImage GlFrameTarget::Read() const {
    RgbaImage image(width_, height_);
    RgbaImage bottomUp(width_, height_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.pixels.data());
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y) {
        // OpenGL returns the bottom row first: with a height of 3, row 0 of the result comes from
        // row 2.
        std::memcpy(image.At(0, y), bottomUp.At(0, height_ - 1 - y), row);
    }
    // Index 3 is the first pixel's alpha and every fourth byte after it is the next one's.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}
