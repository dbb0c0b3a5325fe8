#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/RgbaImage.h"

// Paints a picture in code, for a sprite no file holds. A shape is given as its signed distance
// (negative inside) in picture units: the picture spans 0 to 1 both ways, y down, whatever its
// size in pixels. Each fill is antialiased over one pixel and laid over what is painted already;
// SpriteShapes holds the shapes, and a fill of their std::min is their union.
class SpritePainter {
public:
    SpritePainter(int width, int height);

    template <class Distance>
    void Fill(const Color& color, Distance distance) {
        FillWithin({0.0f, 0.0f}, {1.0f, 1.0f}, color, distance);
    }

    // The same for a shape that lies inside the box from `from` to `to` (picture units): only
    // the pixels of the box, and the one around it the antialiasing reaches, are looked at, so
    // a picture of many small shapes costs what its shapes cover.
    template <class Distance>
    void FillWithin(Vector2 from, Vector2 to, const Color& color, Distance distance) {
        const int top = std::max(PixelIn(from.y, image_.height) - 1, 0);
        const int bottom = std::min(PixelIn(to.y, image_.height) + 1, image_.height - 1);
        const int left = std::max(PixelIn(from.x, image_.width) - 1, 0);
        const int right = std::min(PixelIn(to.x, image_.width) + 1, image_.width - 1);
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                const Vector2 p((static_cast<float>(x) + 0.5f) / static_cast<float>(image_.width),
                                (static_cast<float>(y) + 0.5f) / static_cast<float>(image_.height));
                const float coverage = std::clamp(0.5f - distance(p) * scale_, 0.0f, 1.0f);
                if (coverage > 0.0f) Blend(image_.At(x, y), color, coverage * color.a);
            }
        }
    }

    RgbaImage Take();

private:
    static int PixelIn(float u, int size) {
        return static_cast<int>(std::clamp(u, -1.0f, 2.0f) * static_cast<float>(size));
    }
    static void Blend(std::uint8_t* pixel, const Color& color, float alpha);

    RgbaImage image_;
    float scale_;
};
