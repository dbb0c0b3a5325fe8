#pragma once

#include <array>
#include <vector>

#include "platform/backend/gl/GlProgram.h"
#include "platform/backend/gl/Matrix4.h"
#include "platform/backend/gl/WorldDrawList.h"

// Draws the world's primitives lit by one directional light over an ambient floor, one
// instanced draw per shape: solid shapes first, then see-through ones without writing depth.
// The far sides of shapes, and the backs of planes and quads, are culled.
class GlWorldPass {
public:
    GlWorldPass() = default;
    ~GlWorldPass();
    GlWorldPass(const GlWorldPass&) = delete;
    GlWorldPass& operator=(const GlWorldPass&) = delete;

    bool Initialize();
    void Draw(const WorldDrawList& list, const Matrix4& worldToCamera, const Matrix4& projection);

private:
    struct Shape {
        unsigned vertexArray = 0;
        unsigned vertices = 0;
        unsigned indices = 0;
        unsigned instances = 0;
        int indexCount = 0;
    };

    void DrawInstances(const Shape& shape, const std::vector<WorldInstance>& instances,
                       const Matrix4& worldToCamera);

    GlProgram program_;
    std::array<Shape, WorldDrawList::kPrimitiveCount> shapes_{};
    std::vector<float> staging_;
    std::vector<float> mirrored_;
    int projectionLocation_ = -1;
    int lightLocation_ = -1;
};
