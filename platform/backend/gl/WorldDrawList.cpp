/*
 * Flattens the scene's render components into lists of model matrix and colour, one solid and one
 * see-through list per shape. Collect empties the lists, asks the current World for each kind of
 * component and passes the enabled ones to the matching method. Those methods all end in Add,
 * which drops invisible colours and picks the list by alpha. The result is a snapshot that later
 * scene changes do not touch, and items stay in the order they were added, with no sorting by
 * depth.
 */
#include "platform/backend/gl/WorldDrawList.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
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
    // Clearing a vector keeps its capacity, so refilling the lists each frame rarely allocates.
    for (auto& list : solid_) list.clear();
    for (auto& list : seeThrough_) list.clear();
}

int WorldDrawList::Count() const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < solid_.size(); ++i)
        count += solid_[i].size() + seeThrough_[i].size();
    return static_cast<int>(count);
}

void WorldDrawList::Add(PrimitiveType type, const Matrix4& model, const Color& color) {
    if (color.a < kInvisibleAlpha) return;
    auto& lists = color.a < kSolidAlpha ? seeThrough_ : solid_;
    // The type's numeric value is the array index, so it must stay below kPrimitiveCount.
    lists[Index(type)].push_back({model, color});
}

void WorldDrawList::Collect() {
    Clear();
    // The registries hold just these components: no walk of the hierarchy.
    World& world = World::Current();
    world.FindObjectsOfType(meshes_);
    for (const MeshRenderer* r : meshes_) {
        if (r->enabled()) AddMesh(*r);
    }
    world.FindObjectsOfType(skinned_);
    for (const SkinnedMeshRenderer* r : skinned_) {
        if (r->enabled()) AddSkinnedMesh(*r);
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
    Add(renderer.primitive, Matrix4::LocalToWorld(*renderer.transform()),
        renderer.EffectiveColor());
}

void WorldDrawList::AddSkinnedMesh(const SkinnedMeshRenderer& renderer) {
    for (std::size_t i = 0; i < renderer.parts.size(); ++i) {
        const int index = static_cast<int>(i);
        const SkinnedMeshRenderer::Part& part = renderer.parts[i];
        // The order of the product matters: the part is placed in its bone's space first, and
        // swapping the factors would stop it from following the bone's rotation.
        const Matrix4 model =
            Matrix4::LocalToWorld(*renderer.PartBone(index)) *
            Matrix4::TRS(part.localPosition, part.localRotation, renderer.PartScale(index));
        Add(part.primitive, model, renderer.PartColor(index));
    }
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
