#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texture2D.h"

// A corner of an interface triangle: screen pixels (origin bottom-left) and where it reads the
// picture (u to the right, v up, both 0 to 1).
struct UiVertex {
    float x;
    float y;
    float u;
    float v;
};

// A line of text to place inside a box once its rendered size is known.
struct UiLabel {
    std::string text;
    int pixelSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Rect box;  // screen pixels; a width of 0 does not wrap
    // The drawn size over the rendered one: a label standing in the world is rendered once at
    // one size and scaled to its distance.
    float scale = 1.0f;
};

// One thing the interface pass paints, in order: triangles in a colour, reading a picture made
// at run time when texture is set (it lives for the frame, held by its image's sprite), else
// a sprite's picture when spriteName is set (plain colour when the name has no picture), or a
// label; nothing of it outside clip, when set.
struct UiDraw {
    std::vector<UiVertex> triangles;
    Color color = Color::white();
    std::string spriteName;
    int spriteWidth = 0;
    int spriteHeight = 0;
    SpritePalette spritePalette;
    const Texture2D* texture = nullptr;
    bool isLabel = false;
    UiLabel label;
    std::optional<Rect> clip;  // screen pixels
};
