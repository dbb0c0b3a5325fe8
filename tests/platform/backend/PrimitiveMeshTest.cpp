/*
 * Builds each primitive shape at both levels of detail and checks its geometry by calculation,
 * with no graphics context. The tests cover the bounding box, the direction of the normals, the
 * winding of the triangles and how detail changes the index count. Two small helpers turn a
 * vertex's float arrays into vectors for the arithmetic.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/backend/gl/PrimitiveMesh.h"
#include "platform/engine/Vector3.h"

namespace {

// Low and high are opposite corners of the expected bounding box; the name only labels failures.
struct ShapeCase {
    PrimitiveType type;
    const char* name;
    Vector3 low;
    Vector3 high;
};

Vector3 PositionOf(const MeshVertex& v) {
    return Vector3(v.position[0], v.position[1], v.position[2]);
}
using Detail = PrimitiveMesh::Detail;
// Loops run over both levels, so the coarse form has to meet the same geometric rules as the fine
// one.
constexpr Detail kDetails[] = {Detail::Fine, Detail::Coarse};

Vector3 NormalOf(const MeshVertex& v) {
    return Vector3(v.normal[0], v.normal[1], v.normal[2]);
}

TEST(PrimitiveMeshTest, EveryShapeFillsTheBoxItsTypeNamesWithUnitNormals) {
    const ShapeCase cases[] = {
        {PrimitiveType::Cube, "cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Sphere, "sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Capsule, "capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {PrimitiveType::Cylinder, "cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
        {PrimitiveType::Plane, "plane", {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
        {PrimitiveType::Quad, "quad", {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
    };
    for (const ShapeCase& c : cases)
        for (const Detail detail : kDetails) {
            const PrimitiveMesh mesh = PrimitiveMesh::Build(c.type, detail);
            ASSERT_FALSE(mesh.indices.empty()) << c.name;
            // Three indices make a triangle, so a remainder would mean a broken one at the end.
            EXPECT_EQ(mesh.indices.size() % 3, 0u) << c.name;
            // A bad index stops the test here, since drawing with it would read past the vertices.
            for (std::uint16_t index : mesh.indices)
                ASSERT_LT(index, mesh.vertices.size()) << c.name;
            // The box starts inside out, so the first vertex replaces both corners.
            Vector3 low(1e9f, 1e9f, 1e9f), high(-1e9f, -1e9f, -1e9f);
            for (const MeshVertex& v : mesh.vertices) {
                low = Vector3::Min(low, PositionOf(v));
                high = Vector3::Max(high, PositionOf(v));
                EXPECT_NEAR(NormalOf(v).magnitude(), 1.0f, 1e-4f) << c.name;
            }
            // A round shape must therefore have vertices exactly at its extremes even when coarse,
            // or its box would come out too small.
            EXPECT_NEAR(Vector3::Distance(low, c.low), 0.0f, 1e-4f) << c.name;
            EXPECT_NEAR(Vector3::Distance(high, c.high), 0.0f, 1e-4f) << c.name;
        }
}

TEST(PrimitiveMeshTest, NormalsPointOutOfTheShape) {
    for (PrimitiveType type : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
                               PrimitiveType::Cylinder}) {
        for (const Detail detail : kDetails)
            for (const MeshVertex& v : PrimitiveMesh::Build(type, detail).vertices) {
                // These shapes are convex and centred on the origin, so an outward normal leans
                // the same way as the position. For a cube corner at (0.5, 0.5, 0.5) with an
                // upward normal the product is 0.5; an inward one gives -0.5.
                EXPECT_GT(Vector3::Dot(NormalOf(v), PositionOf(v)), 0.0f) << static_cast<int>(type);
            }
    }
    // Plane and quad pass through the origin, where that product is zero, so their facing is
    // compared directly.
    EXPECT_EQ(NormalOf(PrimitiveMesh::Build(PrimitiveType::Plane).vertices[0]), Vector3::up());
    EXPECT_EQ(NormalOf(PrimitiveMesh::Build(PrimitiveType::Quad).vertices[0]), Vector3::back());
}

TEST(PrimitiveMeshTest, EveryTriangleTurnsCounterClockwiseSeenFromOutside) {
    // Relies on the six shapes having the enum values 0 to 5 without gaps.
    for (int type = 0; type < 6; ++type)
        for (const Detail detail : kDetails) {
            const PrimitiveMesh mesh =
                PrimitiveMesh::Build(static_cast<PrimitiveType>(type), detail);
            // Adding to i instead of subtracting from the size avoids unsigned wraparound when the
            // list is empty.
            for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                const MeshVertex& a = mesh.vertices[mesh.indices[i]];
                const Vector3 b = PositionOf(mesh.vertices[mesh.indices[i + 1]]);
                const Vector3 c = PositionOf(mesh.vertices[mesh.indices[i + 2]]);
                // The cross product of two edges from the same corner changes sign when the other
                // two corners swap places. Its agreement with the normal therefore fixes the
                // winding.
                const Vector3 turn = Vector3::Cross(b - PositionOf(a), c - PositionOf(a));
                // Triangles at a pole have a corner where the ring shrinks to a point.
                if (turn.magnitude() < 1e-7f) continue;
                ASSERT_GT(Vector3::Dot(turn, NormalOf(a)), 0.0f)
                    << "shape " << type << " triangle " << i / 3;
            }
        }
}

// A shape too small to show its facets is drawn with fewer corners; flat-sided shapes
// have no finer or coarser form.
TEST(PrimitiveMeshTest, CoarseRoundShapesHaveFewerCornersAndFlatOnesStayAsTheyAre) {
    for (int type = 0; type < 6; ++type) {
        const auto shape = static_cast<PrimitiveType>(type);
        // Index counts stand in for detail: three indices are one triangle, so fewer indices mean
        // fewer triangles to draw.
        const std::size_t fine = PrimitiveMesh::Build(shape, Detail::Fine).indices.size();
        const std::size_t coarse = PrimitiveMesh::Build(shape, Detail::Coarse).indices.size();
        const bool round = shape == PrimitiveType::Sphere || shape == PrimitiveType::Capsule ||
                           shape == PrimitiveType::Cylinder;
        if (round) {
            EXPECT_LT(coarse, fine) << type;
        } else {
            // Equality, not just "no more", so a flat-sided shape cannot lose triangles when
            // coarse.
            EXPECT_EQ(coarse, fine) << type;
        }
    }
}

}  // namespace
