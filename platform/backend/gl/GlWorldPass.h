#pragma once

#include <array>
#include <vector>

#include "platform/backend/gl/GlProgram.h"
#include "platform/backend/gl/Matrix4.h"
#include "platform/backend/gl/WorldDrawList.h"
#include "platform/engine/Color.h"

// Draws the world's primitives lit by one directional light over an ambient floor, one
// instanced draw per shape: solid shapes first, then the soft shadows on the ground, then
// see-through shapes, the last two without writing depth. The far sides of shapes, and the
// backs of planes and quads, are culled. Everything fades into the fog with distance.
class GlWorldPass {
public:
    // Linear distance fog in eye space; none while end is not beyond start.
    struct Fog {
        Color color;
        float start = 0.0f;
        float end = 0.0f;
    };

    GlWorldPass() = default;
    ~GlWorldPass();
    GlWorldPass(const GlWorldPass&) = delete;
    GlWorldPass& operator=(const GlWorldPass&) = delete;

    bool Initialize();
    void Draw(const WorldDrawList& list, const Matrix4& worldToCamera, const Matrix4& projection,
              const Fog& fog);

private:
    struct Shape {
        unsigned vertexArray = 0;
        unsigned vertices = 0;
        unsigned indices = 0;
        unsigned instances = 0;
        int indexCount = 0;
    };

    // The uniforms both programs share.
    struct Uniforms {
        int projection = -1;
        int fogColor = -1;
        int fogRange = -1;
    };

    void DrawInstances(const Shape& shape, const std::vector<WorldInstance>& instances,
                       const Matrix4& worldToCamera);
    // Every shape at both levels of detail, solid or see-through ones.
    void DrawAll(const WorldDrawList& list, bool seeThrough, const Matrix4& worldToCamera);
    void DrawShadows(const WorldDrawList& list, const Matrix4& worldToCamera,
                     const Matrix4& projection, const Fog& fog);
    static Uniforms Find(const GlProgram& program);
    static void Set(const Uniforms& uniforms, const Matrix4& projection, const Fog& fog);

    GlProgram program_;
    GlProgram shadowProgram_;
    Uniforms uniforms_;
    Uniforms shadowUniforms_;
    // Each primitive at each level of detail: fine ones first, then the coarse.
    std::array<Shape, 2 * WorldDrawList::kPrimitiveCount> shapes_{};
    std::vector<float> staging_;
    std::vector<float> mirrored_;
    int lightLocation_ = -1;
};
