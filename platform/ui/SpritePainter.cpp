/*
 * Holds the pixels while fills blend into them, then gives them up through Take, which must come
 * last.
 */
#include "platform/ui/SpritePainter.h"

#include <cmath>
#include <utility>

// The shorter side turns distances into pixels for the antialiased edge: 50 for a 100 by 50 image.
SpritePainter::SpritePainter(int width, int height)
    : image_(width, height), scale_(static_cast<float>(std::min(width, height))) {}

RgbaImage SpritePainter::Take() {
    return std::move(image_);
}

void SpritePainter::Blend(std::uint8_t* pixel, const Color& color, float alpha) {
    const float under = static_cast<float>(pixel[3]) / 255.0f;
    const float out = alpha + under * (1.0f - alpha);
    const float source[3] = {color.r, color.g, color.b};
    for (int c = 0; c < 3; ++c) {
        const float below = static_cast<float>(pixel[c]) / 255.0f;
        // Colours are stored unmultiplied, hence the division; fully clear results would divide by
        // zero.
        const float mixed =
            out > 0.0f ? (source[c] * alpha + below * under * (1.0f - alpha)) / out : 0.0f;
        pixel[c] = static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255.0f));
    }
    pixel[3] = static_cast<std::uint8_t>(std::lround(out * 255.0f));
}
