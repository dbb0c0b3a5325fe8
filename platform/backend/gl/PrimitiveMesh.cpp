#include "platform/backend/gl/PrimitiveMesh.h"

#include <cmath>

#include "platform/engine/Vector3.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// How finely a round shape is cut: around its y axis, and from pole to pole of a sphere.
struct Roundness {
    int segments;
    int rings;
};
constexpr Roundness kFine{12, 12};
constexpr Roundness kCoarse{8, 6};

using Mesh = PrimitiveMesh;

std::uint16_t Next(const Mesh& mesh) {
    return static_cast<std::uint16_t>(mesh.vertices.size());
}

MeshVertex Vertex(const Vector3& p, const Vector3& n) {
    return MeshVertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}};
}

void AddQuad(Mesh& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
             const Vector3& normal) {
    const std::uint16_t first = Next(mesh);
    for (const Vector3& p : {a, b, c, d}) mesh.vertices.push_back(Vertex(p, normal));
    for (int k : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(static_cast<std::uint16_t>(first + k));
}

// One flat face of a box: centre, normal and the two half-extent axes in its plane.
void AddBoxFace(Mesh& mesh, const Vector3& normal, const Vector3& u, const Vector3& v) {
    const Vector3 centre = normal * 0.5f;
    AddQuad(mesh, centre - u - v, centre + u - v, centre + u + v, centre - u + v, normal);
}

Mesh Cube() {
    Mesh mesh;
    const Vector3 x(0.5f, 0.0f, 0.0f), y(0.0f, 0.5f, 0.0f), z(0.0f, 0.0f, 0.5f);
    AddBoxFace(mesh, Vector3::right(), y, z);
    AddBoxFace(mesh, Vector3::left(), z, y);
    AddBoxFace(mesh, Vector3::up(), z, x);
    AddBoxFace(mesh, Vector3::down(), x, z);
    AddBoxFace(mesh, Vector3::forward(), x, y);
    AddBoxFace(mesh, Vector3::back(), y, x);
    return mesh;
}

Vector3 AroundY(float angle, float radius, float y) {
    return Vector3(radius * std::cos(angle), y, radius * std::sin(angle));
}

// A surface of revolution about y from a profile of (radius, height) points with the outward
// normal of each point's ring, bottom to top.
struct ProfilePoint {
    float radius;
    float y;
    float normalRadial;  // the normal's part away from the axis
    float normalY;
};

void AddRevolution(Mesh& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    // One ring of corners per profile point; the seam's column is doubled so every ring closes.
    const std::uint16_t first = Next(mesh);
    for (const ProfilePoint& point : profile) {
        for (int s = 0; s <= segments; ++s) {
            const float angle = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            mesh.vertices.push_back(Vertex(AroundY(angle, point.radius, point.y),
                                           AroundY(angle, point.normalRadial, point.normalY)));
        }
    }
    const int columns = segments + 1;
    for (std::size_t ring = 0; ring + 1 < profile.size(); ++ring) {
        for (int s = 0; s < segments; ++s) {
            const int lo = first + static_cast<int>(ring) * columns + s;
            const int hi = lo + columns;
            for (int corner : {lo, hi + 1, lo + 1, lo, hi, hi + 1}) {
                mesh.indices.push_back(static_cast<std::uint16_t>(corner));
            }
        }
    }
}

// Half a sphere's profile of the given radius, its centre at height centreY, from the equator
// to the top pole (upper) or from the bottom pole to the equator.
void AddHemisphereProfile(std::vector<ProfilePoint>& profile, float radius, float centreY,
                          bool upper, int poleToPole) {
    const int rings = poleToPole / 2;
    for (int r = 0; r <= rings; ++r) {
        const float t = static_cast<float>(r) / rings;
        const float angle = upper ? t * kPi * 0.5f : -kPi * 0.5f + t * kPi * 0.5f;
        const float c = std::cos(angle), s = std::sin(angle);
        profile.push_back({radius * c, centreY + radius * s, c, s});
    }
}

Mesh Sphere(Roundness round) {
    std::vector<ProfilePoint> profile;
    AddHemisphereProfile(profile, 0.5f, 0.0f, false, round.rings);
    profile.pop_back();  // the equator is the upper half's first ring
    AddHemisphereProfile(profile, 0.5f, 0.0f, true, round.rings);
    Mesh mesh;
    AddRevolution(mesh, profile, round.segments);
    return mesh;
}

Mesh Capsule(Roundness round) {
    std::vector<ProfilePoint> profile;
    AddHemisphereProfile(profile, 0.5f, -0.5f, false, round.rings);
    AddHemisphereProfile(profile, 0.5f, 0.5f, true, round.rings);
    Mesh mesh;
    AddRevolution(mesh, profile, round.segments);
    return mesh;
}

void AddDisc(Mesh& mesh, float y, float normalY, int segments) {
    const Vector3 normal(0.0f, normalY, 0.0f);
    const std::uint16_t centre = Next(mesh);
    mesh.vertices.push_back(Vertex(Vector3(0.0f, y, 0.0f), normal));
    for (int s = 0; s < segments; ++s) {
        const float angle = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        mesh.vertices.push_back(Vertex(AroundY(angle, 0.5f, y), normal));
    }
    // Counter-clockwise seen from the side the disc faces.
    for (int s = 0; s < segments; ++s) {
        const auto here = static_cast<std::uint16_t>(centre + 1 + s);
        const auto next = static_cast<std::uint16_t>(centre + 1 + (s + 1) % segments);
        mesh.indices.insert(mesh.indices.end(),
                            {centre, normalY > 0.0f ? next : here, normalY > 0.0f ? here : next});
    }
}

Mesh Cylinder(Roundness round) {
    Mesh mesh;
    AddRevolution(mesh, {{0.5f, -1.0f, 1.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f}}, round.segments);
    AddDisc(mesh, 1.0f, 1.0f, round.segments);
    AddDisc(mesh, -1.0f, -1.0f, round.segments);
    return mesh;
}

Mesh Plane() {
    Mesh mesh;
    AddQuad(mesh, Vector3(-5.0f, 0.0f, -5.0f), Vector3(-5.0f, 0.0f, 5.0f),
            Vector3(5.0f, 0.0f, 5.0f), Vector3(5.0f, 0.0f, -5.0f), Vector3::up());
    return mesh;
}

Mesh Quad() {
    Mesh mesh;
    AddQuad(mesh, Vector3(-0.5f, -0.5f, 0.0f), Vector3(-0.5f, 0.5f, 0.0f),
            Vector3(0.5f, 0.5f, 0.0f), Vector3(0.5f, -0.5f, 0.0f), Vector3::back());
    return mesh;
}

}  // namespace

PrimitiveMesh PrimitiveMesh::Build(PrimitiveType type, Detail detail) {
    const Roundness round = detail == Detail::Fine ? kFine : kCoarse;
    switch (type) {
        case PrimitiveType::Cube:
            return Cube();
        case PrimitiveType::Sphere:
            return Sphere(round);
        case PrimitiveType::Capsule:
            return Capsule(round);
        case PrimitiveType::Cylinder:
            return Cylinder(round);
        case PrimitiveType::Plane:
            return Plane();
        case PrimitiveType::Quad:
            return Quad();
    }
    return Cube();
}
