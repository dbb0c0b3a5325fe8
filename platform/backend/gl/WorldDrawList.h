#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/backend/gl/Matrix4.h"
#include "platform/backend/gl/PrimitiveMesh.h"
#include "platform/engine/Color.h"
#include "platform/render/PrimitiveType.h"

class Camera;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class SkinnedMeshRenderer;

// One primitive to draw: its model matrix and colour.
struct WorldInstance {
    Matrix4 model;
    Color color;
};

// Everything the world shows this frame, gathered from the render components and grouped by
// shape so that each shape goes to the GPU in one instanced draw. See-through items are kept
// apart: they are drawn after everything solid, so what lies behind them is already there.
// Shadows are flat discs on the ground, one per shadow-casting renderer, each a unit quad placed
// by its model matrix (its local x and y lie along the world's x and z). Seen through a camera,
// a round shape too small on screen to show its facets goes to the coarse list of its shape.
class WorldDrawList {
public:
    using Detail = PrimitiveMesh::Detail;
    static constexpr int kPrimitiveCount = 6;
    // Shadows lie this far above the ground, clear of the surface they darken.
    static constexpr float kShadowLift = 0.02f;

    // Replaces the list with what every live, enabled renderer and particle system shows now.
    // With a camera, renderers that reach nowhere inside its far clip plane, or lie wholly
    // behind it, are left out.
    void Collect(const Camera* camera = nullptr);

    void AddMesh(const MeshRenderer& renderer);
    // Each part rides on its bone: the bone's world matrix, then the part's own placement,
    // scaled by the part's scale with the blend shapes applied.
    void AddSkinnedMesh(const SkinnedMeshRenderer& renderer);
    // Each live particle is a small cube of its size and colour.
    void AddParticles(const ParticleSystem& system);
    // Each segment is a thin square beam of the line's width.
    void AddLine(const LineRenderer& line);
    void Add(PrimitiveType type, const Matrix4& model, const Color& color);
    void Clear();

    const std::vector<WorldInstance>& Solid(PrimitiveType type,
                                            Detail detail = Detail::Fine) const {
        return solid_[Index(type, detail)];
    }
    const std::vector<WorldInstance>& SeeThrough(PrimitiveType type,
                                                 Detail detail = Detail::Fine) const {
        return seeThrough_[Index(type, detail)];
    }
    const std::vector<WorldInstance>& Shadows() const { return shadows_; }
    int Count() const;

private:
    // What the instances added since `first` cover, for the renderer's shadow.
    struct Extent {
        Vector3 min;
        Vector3 max;
        bool empty = true;
    };
    static std::size_t Index(PrimitiveType type, Detail detail) {
        return static_cast<std::size_t>(type) + (detail == Detail::Coarse ? kPrimitiveCount : 0);
    }
    void AddMesh(const MeshRenderer& renderer, const Matrix4& model);
    Detail DetailFor(PrimitiveType type, const Matrix4& model) const;
    static void Grow(Extent& extent, PrimitiveType type, const Matrix4& model);
    void AddShadow(const Extent& extent);

    std::array<std::vector<WorldInstance>, 2 * kPrimitiveCount> solid_;
    std::array<std::vector<WorldInstance>, 2 * kPrimitiveCount> seeThrough_;
    std::vector<WorldInstance> shadows_;
    // Where the camera stands, while collecting through one.
    std::optional<Vector3> viewPoint_;
    // What Collect reads, kept so their room lasts from frame to frame.
    std::vector<MeshRenderer*> meshes_;
    std::vector<SkinnedMeshRenderer*> skinned_;
    std::vector<ParticleSystem*> particles_;
    std::vector<LineRenderer*> lines_;
};
