#pragma once

#include <cstdint>
#include <vector>

// A picture made by code at run time (a video's frames), shown by an Image through its
// sprite. Whoever fills it calls Apply after each change, so the window uploads the new
// pixels once; the window keeps one copy per texture, found by its id.
class Texture2D {
public:
    Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    std::uint64_t id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Straight-alpha RGBA, eight bits each, the top row first: width * height * 4 bytes.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    // Counts the Apply calls; the window uploads when it has not seen this one.
    std::uint64_t version() const { return version_; }

    // Resizes the picture (reusing its memory when the size is unchanged) to opaque black.
    void Resize(int width, int height);
    void Apply() { ++version_; }

private:
    std::uint64_t id_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 0;
};
