#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/RgbaImage.h"

// One picture on the GPU, kept with premultiplied alpha so its soft edges blend without dark
// or light fringes. Rows are uploaded top row first.
class GlTexture {
public:
    GlTexture() = default;
    ~GlTexture();
    GlTexture(GlTexture&& other) noexcept;
    GlTexture& operator=(GlTexture&& other) noexcept;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    static GlTexture FromImage(const RgbaImage& image);
    // Rows of rowPixels pixels each (a surface's pitch may pad them), straight alpha.
    static GlTexture FromPixels(const std::uint8_t* rgba, int width, int height, int rowPixels);
    // Replaces the picture with tightly packed straight-alpha rows, keeping the GPU texture
    // when the size is unchanged; scratch holds the premultiplied copy between calls.
    void Update(const std::uint8_t* rgba, int width, int height,
                std::vector<std::uint8_t>& scratch);

    unsigned id() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    static void Premultiply(const std::uint8_t* rgba, int width, int height, int rowPixels,
                            std::vector<std::uint8_t>& out);
    void Release();

    unsigned texture_ = 0;
    int width_ = 0;
    int height_ = 0;
};
