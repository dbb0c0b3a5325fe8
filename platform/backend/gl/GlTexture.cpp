/*
 * Owns one OpenGL texture and fills it from straight-alpha RGBA bytes. FromPixels and Update both
 * pass their input through Premultiply before uploading, so the GPU copy has its colours already
 * multiplied by alpha. Ownership moves with the object and id 0 means no texture. Creating,
 * updating and destroying need the GL context to be current.
 */
#include "platform/backend/gl/GlTexture.h"

#include <utility>

#include "platform/backend/gl/GlHeaders.h"

GlTexture::~GlTexture() {
    Release();
}

// The source is left with id 0, so its destructor does not delete the texture that moved here.
GlTexture::GlTexture(GlTexture&& other) noexcept
    : texture_(std::exchange(other.texture_, 0)), width_(other.width_), height_(other.height_) {}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
    // Without this check, assigning to itself would delete the very texture it should keep.
    if (this != &other) {
        Release();
        texture_ = std::exchange(other.texture_, 0);
        width_ = other.width_;
        height_ = other.height_;
    }
    return *this;
}

void GlTexture::Release() {
    if (texture_) glDeleteTextures(1, &texture_);
    texture_ = 0;
}

GlTexture GlTexture::FromImage(const RgbaImage& image) {
    return FromPixels(image.pixels.data(), image.width, image.height, image.width);
}

// Adding 127 before dividing rounds to nearest: 201 at alpha 128 gives (25728 + 127) / 255 = 101,
// where plain division gives 100. Input rows step by rowPixels, output rows are packed to width.
void GlTexture::Premultiply(const std::uint8_t* rgba, int width, int height, int rowPixels,
                            std::vector<std::uint8_t>& out) {
    out.resize(static_cast<std::size_t>(width * height) * 4);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = rgba + static_cast<std::size_t>(y * rowPixels) * 4;
        std::uint8_t* row = out.data() + static_cast<std::size_t>(y * width) * 4;
        for (int x = 0; x < width * 4; x += 4) {
            const unsigned alpha = in[x + 3];
            for (int c = 0; c < 3; ++c)
                row[x + c] = static_cast<std::uint8_t>((in[x + c] * alpha + 127) / 255);
            row[x + 3] = static_cast<std::uint8_t>(alpha);
        }
    }
}

GlTexture GlTexture::FromPixels(const std::uint8_t* rgba, int width, int height, int rowPixels) {
    std::vector<std::uint8_t> premultiplied;
    Premultiply(rgba, width, height, rowPixels, premultiplied);
    GlTexture texture;
    texture.width_ = width;
    texture.height_ = height;
    glGenTextures(1, &texture.texture_);
    glBindTexture(GL_TEXTURE_2D, texture.texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 premultiplied.data());
    // The default minifying filter reads mipmaps; with level 0 alone uploaded, the texture would
    // count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Keeps linear filtering at the border from blending in texels of the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

void GlTexture::Update(const std::uint8_t* rgba, int width, int height,
                       std::vector<std::uint8_t>& scratch) {
    // A missing texture or a new size takes the full path; the move assignment frees the old
    // texture, so id() may change here.
    if (!texture_ || width != width_ || height != height_) {
        *this = FromPixels(rgba, width, height, width);
        return;
    }
    Premultiply(rgba, width, height, width, scratch);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                    scratch.data());
}
