#pragma once

#include "platform/engine/Vector2.h"

// An axis-aligned rectangle: its lower-left corner and its size. Interface rectangles are read
// in an element's own units, or in screen pixels once placed on the screen.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}

    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return Rect(xMin, yMin, xMax - xMin, yMax - yMin);
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return Vector2(x, y); }
    constexpr Vector2 max() const { return Vector2(xMax(), yMax()); }
    constexpr Vector2 size() const { return Vector2(width, height); }
    constexpr Vector2 center() const { return Vector2(x + width * 0.5f, y + height * 0.5f); }

    // The lower and left edges belong to the rectangle and the upper and right ones do not, so a
    // point on the line between two neighbouring rectangles lies in exactly one of them.
    constexpr bool Contains(const Vector2& p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }

    // Whether the two share some area; rectangles that only touch along an edge do not.
    constexpr bool Overlaps(const Rect& other) const {
        return xMin() < other.xMax() && other.xMin() < xMax() && yMin() < other.yMax() &&
               other.yMin() < yMax();
    }

    // The area both cover; empty (zero size, at the nearest corner) when they share none.
    constexpr Rect Intersection(const Rect& other) const {
        const float left = xMin() > other.xMin() ? xMin() : other.xMin();
        const float bottom = yMin() > other.yMin() ? yMin() : other.yMin();
        const float right = xMax() < other.xMax() ? xMax() : other.xMax();
        const float top = yMax() < other.yMax() ? yMax() : other.yMax();
        return MinMaxRect(left, bottom, right > left ? right : left, top > bottom ? top : bottom);
    }
};

// Equal when corner and size match as the vectors do, within 1e-5.
constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.min() == b.min() && a.size() == b.size();
}
constexpr bool operator!=(const Rect& a, const Rect& b) {
    return !(a == b);
}
