/*
 * Builds interface shapes as flat vertex lists, three to a triangle, by pure calculation with no
 * state kept between calls. A vertex's picture coordinates are its fractions across the full
 * rectangle, so a partly filled image cuts its picture off instead of squeezing it. Filled clamps
 * the amount, then makes two triangles for a straight fill or a fan around the centre for a radial
 * one. PlaceLabel stands apart and only turns an alignment into a position.
 */
#include "platform/backend/gl/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kRadialSteps = 64;

UiVertex At(const Rect& rect, float u, float v) {
    return UiVertex{rect.x + rect.width * u, rect.y + rect.height * v, u, v};
}

// Where the ray from the centre at the given angle (clockwise from straight up) leaves the
// unit square, in picture coordinates.
Vector2 EdgePoint(float angle) {
    const float dx = std::sin(angle);
    const float dy = std::cos(angle);
    // Stretches the direction until its larger component is 0.5, which lands on a side of the
    // square. At 45 degrees both are about 0.707, giving the corner (1, 1). The larger one never
    // drops below that, so the divisor cannot be zero.
    const float reach = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return Vector2(0.5f + dx * reach, 0.5f + dy * reach);
}

std::vector<UiVertex> Radial(const Rect& rect, float amount) {
    // The square's corners lie at odd eighths of a turn; stepping through them keeps the fan's
    // outline on the rectangle's edge.
    std::vector<float> angles;
    const float end = amount * 2.0f * kPi;
    for (int i = 0; i <= kRadialSteps; ++i) {
        const float a = end * static_cast<float>(i) / kRadialSteps;
        angles.push_back(a);
    }
    for (int corner = 1; corner < 8; corner += 2) {
        const float a = static_cast<float>(corner) * kPi * 0.25f;
        // For an amount of 0.25 the end is a quarter turn, so only the corner at an eighth joins.
        // One that matches a step merely adds a triangle without area.
        if (a < end) angles.push_back(a);
    }
    // The corners were appended after the steps, and the fan needs neighbouring angles side by
    // side.
    std::sort(angles.begin(), angles.end());
    std::vector<UiVertex> triangles;
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const Vector2 a = EdgePoint(angles[i]);
        const Vector2 b = EdgePoint(angles[i + 1]);
        triangles.push_back(At(rect, 0.5f, 0.5f));
        triangles.push_back(At(rect, a.x, a.y));
        triangles.push_back(At(rect, b.x, b.y));
    }
    return triangles;
}

// Position 0, 1 or 2 takes none, half or all of the spare room; a label larger than its box gives
// negative room and sticks out.
float Offset(float room, int position) {
    return std::round(room * 0.5f * static_cast<float>(position));
}

}  // namespace

std::vector<UiVertex> UiGeometry::Rectangle(const Rect& rect) {
    return {At(rect, 0, 0), At(rect, 1, 0), At(rect, 1, 1),
            At(rect, 0, 0), At(rect, 1, 1), At(rect, 0, 1)};
}

std::vector<UiVertex> UiGeometry::Filled(const Rect& rect, Image::FillMethod method, float amount) {
    const float shown = std::clamp(amount, 0.0f, 1.0f);
    if (shown <= 0.0f) return {};
    switch (method) {
        case Image::FillMethod::Horizontal:
            return {At(rect, 0, 0), At(rect, shown, 0), At(rect, shown, 1),
                    At(rect, 0, 0), At(rect, shown, 1), At(rect, 0, 1)};
        case Image::FillMethod::Vertical:
            return {At(rect, 0, 0), At(rect, 1, 0),     At(rect, 1, shown),
                    At(rect, 0, 0), At(rect, 1, shown), At(rect, 0, shown)};
        case Image::FillMethod::Radial360:
            return Radial(rect, shown);
    }
    return Rectangle(rect);
}

Rect UiGeometry::PlaceLabel(const Rect& box, Vector2 labelSize, TextAnchor alignment) {
    // Relies on the anchors being numbered row by row from the upper left: 5 gives column 2, row
    // 1, the right end of the middle row.
    const int index = static_cast<int>(alignment);
    const int column = index % 3;   // left, centre, right
    const int row = 2 - index / 3;  // upper rows sit at the top: screen y grows upward
    const float x = box.x + Offset(box.width - labelSize.x, column);
    const float y = box.y + Offset(box.height - labelSize.y, row);
    // Rounded again because the box itself may start on a fraction of a pixel.
    return Rect(std::round(x), std::round(y), labelSize.x, labelSize.y);
}

float UiGeometry::Area(const std::vector<UiVertex>& t) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        // Half the cross product of two edges; the absolute value makes winding irrelevant, and
        // overlapping triangles count twice.
        area += std::fabs((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) -
                          (t[i + 2].x - t[i].x) * (t[i + 1].y - t[i].y)) *
                0.5f;
    }
    return area;
}
