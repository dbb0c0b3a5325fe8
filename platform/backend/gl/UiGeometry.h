#pragma once

#include <vector>

#include "platform/backend/gl/UiDraw.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

// The shapes of interface pictures: whole rectangles, the shown part of a filled image, and
// where a label of a given size sits in its box.
class UiGeometry {
public:
    // Two triangles covering the rectangle, the whole picture across it.
    static std::vector<UiVertex> Rectangle(const Rect& rect);
    // The part of the rectangle a filled image shows: from the left, from the bottom, or
    // clockwise from the top; nothing at 0, the whole rectangle at 1.
    static std::vector<UiVertex> Filled(const Rect& rect, Image::FillMethod method, float amount);
    // The rectangle a label of labelSize pixels takes inside box under the alignment, on whole
    // pixels so the text stays sharp.
    static Rect PlaceLabel(const Rect& box, Vector2 labelSize, TextAnchor alignment);
    // The area the triangles cover, for checks.
    static float Area(const std::vector<UiVertex>& triangles);
};
