#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/PrimitiveType.h"

struct MeshVertex {
    float position[3];
    float normal[3];
};

// The triangles of each primitive shape, built in code, filling the box PrimitiveType names:
// a cube of side 1, a sphere of diameter 1, a capsule and a cylinder 1 wide and 2 tall along y,
// a 10 x 10 plane facing up, a 1 x 1 quad facing -z. Normals point out of the shape, and every
// triangle turns counter-clockwise seen from outside (cross(b - a, c - a) along the normal), so
// the far side of a shape, and the back of a plane or quad, can be culled.
// Triangles index shared corners, so a software renderer shades each corner once. Round shapes
// come in two levels of detail: fine, and coarse for shapes too small on screen to show their
// facets; flat-sided shapes are the same in both.
class PrimitiveMesh {
public:
    enum class Detail { Fine, Coarse };

    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;  // three per triangle

    static PrimitiveMesh Build(PrimitiveType type, Detail detail = Detail::Fine);
};
