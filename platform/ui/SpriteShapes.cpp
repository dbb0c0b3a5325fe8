/*
 * Computes signed distances with no shared state; stroked shapes take half their thickness off the
 * distance to a centre line.
 */
#include "platform/ui/SpriteShapes.h"

#include <algorithm>
#include <cmath>

namespace SpriteShapes {

float Circle(Vector2 p, Vector2 centre, float radius) {
    return (p - centre).magnitude() - radius;
}

float Ring(Vector2 p, Vector2 centre, float radius, float thickness) {
    return std::fabs(Circle(p, centre, radius)) - thickness * 0.5f;
}

float Box(Vector2 p, Vector2 centre, Vector2 half, float corner) {
    // Measures against a box shrunk by corner, which the last subtraction grows back rounded. With
    // half 0.17 and corner 0.05, the centre gives -0.12 - 0.05 = -0.17.
    const Vector2 d(std::fabs(p.x - centre.x) - half.x + corner,
                    std::fabs(p.y - centre.y) - half.y + corner);
    const Vector2 outside(std::max(d.x, 0.0f), std::max(d.y, 0.0f));
    return outside.magnitude() + std::min(std::max(d.x, d.y), 0.0f) - corner;
}

float Segment(Vector2 p, Vector2 a, Vector2 b, float thickness) {
    const Vector2 ab = b - a;
    // Clamping keeps the nearest point on the stroke, which rounds its ends.
    const float t = std::clamp(Vector2::Dot(p - a, ab) / Vector2::Dot(ab, ab), 0.0f, 1.0f);
    return (p - (a + ab * t)).magnitude() - thickness * 0.5f;
}

float Arc(Vector2 p, Vector2 centre, float radius, float from, float to, float thickness) {
    const Vector2 d = p - centre;
    float angle = std::atan2(d.y, d.x);
    // atan2 stops at pi, so an arc crossing it needs the extra turn: from 3 to 4, an angle of -2.8
    // becomes about 3.48.
    if (angle < from) angle += 2.0f * kPi;
    if (angle >= from && angle <= to) return Ring(p, centre, radius, thickness);
    const Vector2 a = centre + Vector2(std::cos(from), std::sin(from)) * radius;
    const Vector2 b = centre + Vector2(std::cos(to), std::sin(to)) * radius;
    // Outside the sweep the nearer end point counts, giving round caps.
    return std::min((p - a).magnitude(), (p - b).magnitude()) - thickness * 0.5f;
}

float Convex(Vector2 p, const std::vector<Vector2>& corners) {
    float inside = -1e9f;
    float turn = 0.0f;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vector2 a = corners[i], b = corners[(i + 1) % corners.size()],
                      c = corners[(i + 2) % corners.size()];
        turn += (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    }
    // The summed turns reveal the corner order, and sign makes the inner side of every edge
    // positive.
    const float sign = turn > 0.0f ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vector2 a = corners[i], b = corners[(i + 1) % corners.size()];
        const Vector2 edge = (b - a).normalized();
        const float across = sign * (edge.x * (p.y - a.y) - edge.y * (p.x - a.x));
        // The largest edge distance wins, negative only when p is inside all edges. Past a corner
        // it falls short of the true distance: 0.3 and 0.4 beyond a square's two edges gives 0.4,
        // not 0.5.
        inside = std::max(inside, -across);
    }
    return inside;
}

}  // namespace SpriteShapes
