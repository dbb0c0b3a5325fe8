#pragma once

#include <array>
#include <vector>

#include "platform/backend/gl/Matrix4.h"
#include "platform/engine/Color.h"
#include "platform/render/PrimitiveType.h"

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
class WorldDrawList {
public:
    static constexpr int kPrimitiveCount = 6;

    // Replaces the list with what every live, enabled renderer and particle system shows now.
    void Collect();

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

    const std::vector<WorldInstance>& Solid(PrimitiveType type) const {
        return solid_[Index(type)];
    }
    const std::vector<WorldInstance>& SeeThrough(PrimitiveType type) const {
        return seeThrough_[Index(type)];
    }
    int Count() const;

private:
    static std::size_t Index(PrimitiveType type) { return static_cast<std::size_t>(type); }

    std::array<std::vector<WorldInstance>, kPrimitiveCount> solid_;
    std::array<std::vector<WorldInstance>, kPrimitiveCount> seeThrough_;
    // What Collect reads, kept so their room lasts from frame to frame.
    std::vector<MeshRenderer*> meshes_;
    std::vector<SkinnedMeshRenderer*> skinned_;
    std::vector<ParticleSystem*> particles_;
    std::vector<LineRenderer*> lines_;
};
