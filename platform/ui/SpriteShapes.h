#pragma once

#include <vector>

#include "platform/engine/Vector2.h"

// The shapes a SpritePainter fills, as signed distances from the point p (negative inside), in
// picture units with y down.
namespace SpriteShapes {

inline constexpr float kPi = 3.14159265358979f;

float Circle(Vector2 p, Vector2 centre, float radius);
float Ring(Vector2 p, Vector2 centre, float radius, float thickness);
// A rectangle of the given half size, its corners rounded by corner.
float Box(Vector2 p, Vector2 centre, Vector2 half, float corner = 0.0f);
// A stroke from a to b with round ends.
float Segment(Vector2 p, Vector2 a, Vector2 b, float thickness);
// A stroke along the circle's arc between two angles (radians, 0 to the right, growing
// clockwise on screen since y points down).
float Arc(Vector2 p, Vector2 centre, float radius, float from, float to, float thickness);
// A convex polygon, its corners in either turning order.
float Convex(Vector2 p, const std::vector<Vector2>& corners);

}  // namespace SpriteShapes
