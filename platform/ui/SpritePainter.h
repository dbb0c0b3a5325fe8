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
        for (int y = 0; y < image_.height; ++y) {
            for (int x = 0; x < image_.width; ++x) {
                const Vector2 p((static_cast<float>(x) + 0.5f) / static_cast<float>(image_.width),
                                (static_cast<float>(y) + 0.5f) / static_cast<float>(image_.height));
                const float coverage = std::clamp(0.5f - distance(p) * scale_, 0.0f, 1.0f);
                if (coverage > 0.0f) Blend(image_.At(x, y), color, coverage * color.a);
            }
        }
    }

    RgbaImage Take();

private:
    static void Blend(std::uint8_t* pixel, const Color& color, float alpha);

    RgbaImage image_;
    float scale_;
};
