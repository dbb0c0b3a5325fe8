#pragma once

// The shapes a backend knows how to draw. Each fills the unit box around its origin before the
// object's scale: a cube of side 1, a sphere of diameter 1, a capsule and a cylinder 1 wide and
// 2 tall along y, a plane of 10 x 10 facing up, a quad of 1 x 1 facing back toward -z.
enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };
