#include "platform/backend/gl/WorldDrawList.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {

// Below this alpha nothing shows, so nothing is drawn; above the upper one a colour is solid.
constexpr float kInvisibleAlpha = 1.0f / 255.0f;
// Half a step under full in 255ths, so 254/255 still counts as see-through while tiny rounding
// errors below 1 stay solid.
constexpr float kSolidAlpha = 254.5f / 255.0f;

// A shadow is this dark right under an object on the ground, fades out for an object this
// high, and reaches a little past the object's edge, where its soft rim thins out.
constexpr float kShadowStrength = 0.42f;
constexpr float kShadowFadeHeight = 3.0f;
constexpr float kShadowSpread = 1.3f;
// Past where a shape itself reaches, what it brings along (a skinned mesh's parts riding on
// their bones, a shadow wider than its object) can reach this much farther and still be seen
// just inside the far plane, or just in front of the camera.
constexpr float kViewMargin = 8.0f;

// A round shape whose size is less than this share of its distance from the camera (some
// forty pixels across on a phone held upright) is drawn coarse.
constexpr float kCoarseShare = 0.05f;

bool IsRound(PrimitiveType type) {
    return type == PrimitiveType::Sphere || type == PrimitiveType::Capsule ||
           type == PrimitiveType::Cylinder;
}

// Half the extent of each shape's unit body along its own axes; flat shapes have none.
Vector3 HalfExtent(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube:
        case PrimitiveType::Sphere:
            return Vector3(0.5f, 0.5f, 0.5f);
        case PrimitiveType::Capsule:
        case PrimitiveType::Cylinder:
            return Vector3(0.5f, 1.0f, 0.5f);
        case PrimitiveType::Plane:
        case PrimitiveType::Quad:
            break;
    }
    return Vector3::zero();
}

// Half the extent of each shape's unit mesh along its own axes, flat ones included: the plane
// is ten units across, the quad one.
Vector3 MeshHalfExtent(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Plane:
            return Vector3(5.0f, 0.0f, 5.0f);
        case PrimitiveType::Quad:
            return Vector3(0.5f, 0.5f, 0.0f);
        case PrimitiveType::Cube:
        case PrimitiveType::Sphere:
        case PrimitiveType::Capsule:
        case PrimitiveType::Cylinder:
            break;
    }
    return HalfExtent(type);
}

Vector3 Abs(const Vector3& v) {
    return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z));
}

// How far from its centre a shape placed by the model matrix reaches: the half diagonal of the
// box it fills along the world's axes.
float ReachOf(PrimitiveType type, const Matrix4& model) {
    const Vector3 half = MeshHalfExtent(type);
    return (Abs(model.Column(0)) * half.x + Abs(model.Column(1)) * half.y +
            Abs(model.Column(2)) * half.z)
        .magnitude();
}

// Nothing within `reach` of the centre, and the margin past it, can show: it lies wholly beyond
// the far plane or wholly behind the camera. A long road's middle may be far off while its near
// end is underfoot.
bool OutOfView(const Vector3& centre, float reach, const Camera* camera) {
    if (!camera) return false;
    const float slack = reach + kViewMargin;
    const float farthest = camera->farClipPlane + slack;
    const Vector3 offset = centre - camera->transform()->position();
    return offset.sqrMagnitude() > farthest * farthest ||
           Vector3::Dot(offset, camera->transform()->forward()) < -slack;
}

// Two unit directions at right angles to each other and to direction.
void PerpendicularPair(const Vector3& direction, Vector3& a, Vector3& b) {
    // A helper nearly parallel to the direction would give a cross product close to zero, so steep
    // directions switch to the sideways axis. The direction must have unit length, both for this
    // test and for b to come out as a unit vector.
    const Vector3 helper = std::fabs(direction.y) < 0.9f ? Vector3::up() : Vector3::right();
    a = Vector3::Cross(helper, direction).normalized();
    b = Vector3::Cross(direction, a);
}

}  // namespace

void WorldDrawList::Clear() {
    for (auto& list : solid_) list.clear();
    for (auto& list : seeThrough_) list.clear();
    shadows_.clear();
}

int WorldDrawList::Count() const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < solid_.size(); ++i)
        count += solid_[i].size() + seeThrough_[i].size();
    return static_cast<int>(count + shadows_.size());
}

void WorldDrawList::Add(PrimitiveType type, const Matrix4& model, const Color& color) {
    if (color.a < kInvisibleAlpha) return;
    auto& lists = color.a < kSolidAlpha ? seeThrough_ : solid_;
    lists[Index(type, DetailFor(type, model))].push_back({model, color});
}

WorldDrawList::Detail WorldDrawList::DetailFor(PrimitiveType type, const Matrix4& model) const {
    if (!viewPoint_ || !IsRound(type)) return Detail::Fine;
    const Vector3 half = HalfExtent(type);
    const float size =
        2.0f * std::max({model.Column(0).magnitude() * half.x, model.Column(1).magnitude() * half.y,
                         model.Column(2).magnitude() * half.z});
    const float distance = Vector3::Distance(model.MultiplyPoint(Vector3::zero()), *viewPoint_);
    return size < kCoarseShare * distance ? Detail::Coarse : Detail::Fine;
}

void WorldDrawList::Collect(const Camera* camera) {
    Clear();
    viewPoint_.reset();
    if (camera) viewPoint_ = camera->transform()->position();
    // The registries hold just these components: no walk of the hierarchy.
    World& world = World::Current();
    world.FindObjectsOfType(meshes_);
    for (const MeshRenderer* r : meshes_) {
        if (!r->enabled()) continue;
        const Matrix4 model = Matrix4::LocalToWorld(*r->transform());
        if (!OutOfView(model.MultiplyPoint(Vector3::zero()), ReachOf(r->primitive, model), camera))
            AddMesh(*r, model);
    }
    world.FindObjectsOfType(skinned_);
    for (const SkinnedMeshRenderer* r : skinned_) {
        if (r->enabled() && !OutOfView(r->transform()->position(), 0.0f, camera))
            AddSkinnedMesh(*r);
    }
    world.FindObjectsOfType(particles_);
    for (const ParticleSystem* p : particles_) {
        if (p->enabled()) AddParticles(*p);
    }
    world.FindObjectsOfType(lines_);
    for (const LineRenderer* l : lines_) {
        if (l->enabled()) AddLine(*l);
    }
}

void WorldDrawList::AddMesh(const MeshRenderer& renderer) {
    AddMesh(renderer, Matrix4::LocalToWorld(*renderer.transform()));
}

void WorldDrawList::AddMesh(const MeshRenderer& renderer, const Matrix4& model) {
    Add(renderer.primitive, model, renderer.EffectiveColor());
    if (!renderer.castShadows) return;
    Extent extent;
    Grow(extent, renderer.primitive, model);
    AddShadow(extent);
}

void WorldDrawList::AddSkinnedMesh(const SkinnedMeshRenderer& renderer) {
    Extent extent;
    for (std::size_t i = 0; i < renderer.parts.size(); ++i) {
        const int index = static_cast<int>(i);
        const SkinnedMeshRenderer::Part& part = renderer.parts[i];
        const Matrix4 model =
            Matrix4::LocalToWorld(*renderer.PartBone(index)) *
            Matrix4::TRS(part.localPosition, part.localRotation, renderer.PartScale(index));
        Add(part.primitive, model, renderer.PartColor(index));
        if (renderer.castShadows) Grow(extent, part.primitive, model);
    }
    if (renderer.castShadows) AddShadow(extent);
}

void WorldDrawList::Grow(Extent& extent, PrimitiveType type, const Matrix4& model) {
    const Vector3 half = HalfExtent(type);
    if (half == Vector3::zero()) return;
    const Vector3 centre = model.MultiplyPoint(Vector3::zero());
    const Vector3 reach = Abs(model.Column(0)) * half.x + Abs(model.Column(1)) * half.y +
                          Abs(model.Column(2)) * half.z;
    if (extent.empty) {
        extent.min = centre - reach;
        extent.max = centre + reach;
        extent.empty = false;
        return;
    }
    extent.min = Vector3::Min(extent.min, centre - reach);
    extent.max = Vector3::Max(extent.max, centre + reach);
}

void WorldDrawList::AddShadow(const Extent& extent) {
    if (extent.empty || extent.max.y <= 0.0f) return;
    const float height = std::max(extent.min.y, 0.0f);
    const float strength = kShadowStrength * (1.0f - std::min(height / kShadowFadeHeight, 1.0f));
    if (strength < kInvisibleAlpha) return;
    const Vector3 middle = (extent.min + extent.max) * 0.5f;
    const Vector3 size = (extent.max - extent.min) * kShadowSpread;
    shadows_.push_back({Matrix4::FromAxes(Vector3(size.x, 0.0f, 0.0f), Vector3(0.0f, 0.0f, size.z),
                                          Vector3::up(), Vector3(middle.x, kShadowLift, middle.z)),
                        Color(0.0f, 0.0f, 0.0f, strength)});
}

void WorldDrawList::AddParticles(const ParticleSystem& system) {
    for (const Particle& p : system.particles()) {
        // The particle's position goes in as a world position, without the system's own transform,
        // and the cubes stay lined up with the world axes.
        Add(PrimitiveType::Cube,
            Matrix4::TRS(p.position, Quaternion::identity(), Vector3(p.size, p.size, p.size)),
            p.color);
    }
}

void WorldDrawList::AddLine(const LineRenderer& line) {
    const Color color = line.EffectiveColor();
    // A line with fewer than two points draws nothing.
    for (int i = 0; i + 1 < line.positionCount(); ++i) {
        const Vector3 from = line.WorldPosition(i);
        const Vector3 to = line.WorldPosition(i + 1);
        const Vector3 along = to - from;
        const float length = along.magnitude();
        // Repeated points have no direction, and dividing by their zero length would spoil the
        // matrix.
        if (length <= 0.0f) continue;
        Vector3 side, up;
        PerpendicularPair(along / length, side, up);
        // The third axis keeps its full length, so it stretches a unit cube over the whole
        // segment: from z 0 to z 4 the axis is 4 long and the centre sits at z 2. Each segment is
        // its own beam, with nothing added to fill the joint at a bend.
        Add(PrimitiveType::Cube,
            Matrix4::FromAxes(side * line.width, up * line.width, along, (from + to) * 0.5f),
            color);
    }
}
