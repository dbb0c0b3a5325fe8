/*
 * Draws the 3D primitives with instancing. Initialize builds two programs that share a vertex
 * shader, then gives every slot of the shape table a vertex array, a static mesh and an instance
 * buffer. Draw sets the GL state and runs solid shapes, shadows and see-through shapes in turn;
 * each ends in DrawInstances, which joins the view with the instance models on the CPU, uploads
 * them and issues the draws. Initialize must have succeeded, with the context current, before Draw
 * is called.
 */
#include "platform/backend/gl/GlWorldPass.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

#include "platform/backend/gl/GlHeaders.h"
#include "platform/backend/gl/PrimitiveMesh.h"

namespace {

// A model matrix and a colour per instance.
constexpr int kFloatsPerInstance = 20;
// These numbers must match the layout locations in the vertex shader, since the vertex arrays are
// set up without asking the programs.
constexpr int kPositionAttribute = 0;
constexpr int kNormalAttribute = 1;
constexpr int kModelAttribute = 2;  // four columns: 2 to 5
constexpr int kColorAttribute = 6;

// Where the light comes from: high up, a little to the left and from behind the usual camera,
// so the faces a player sees are lit and the tops brightest.
const Vector3 kTowardLight = Vector3(-0.35f, 0.85f, -0.4f).normalized();

// Both programs use this stage. vLocal passes on the corner's position before any transform, so
// the shadow shader can fade by distance from the shape's own middle, however the quad is
// stretched.
const char* const kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModelView0;
layout(location = 3) in vec4 aModelView1;
layout(location = 4) in vec4 aModelView2;
layout(location = 5) in vec4 aModelView3;
layout(location = 6) in vec4 aColor;
uniform mat4 uProjection;
out vec3 vNormal;
out vec3 vEyePosition;
out vec4 vColor;
out vec2 vLocal;
void main() {
    mat4 modelView = mat4(aModelView0, aModelView1, aModelView2, aModelView3);
    vec4 eye = modelView * vec4(aPosition, 1.0);
    // The cofactor matrix carries normals like the inverse transpose does, and stays finite
    // for a part squashed flat.
    mat3 m = mat3(modelView);
    vNormal = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * aNormal;
    vEyePosition = eye.xyz;
    vColor = aColor;
    vLocal = aPosition.xy;
    gl_Position = uProjection * eye;
}
)";

// How far into the fog a point at this eye position is, 0 to 1.
const char* const kFogFunction = R"(
uniform vec3 uFogColor;
uniform vec2 uFogRange;
float FogAmount(vec3 eyePosition) {
    if (uFogRange.y <= uFogRange.x) return 0.0;
    return clamp((length(eyePosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
}
)";

// Brightness runs from 0.5 in shade to 1.1 facing the light, capped at 1: a channel of 0.8 shows
// as 0.4 to 0.88. The eye sits at the origin, so -vEyePosition points toward it. Fog is mixed in
// before the multiplication by alpha, so a see-through shape adds fog colour in proportion to its
// cover.
const char* const kFragmentShader = R"(
in vec3 vNormal;
in vec3 vEyePosition;
in vec4 vColor;
in vec2 vLocal;
uniform vec3 uTowardLight;
out vec4 fragColor;
void main() {
    float len = length(vNormal);
    vec3 n = len > 0.0 ? vNormal / len : vec3(0.0, 0.0, 1.0);
    // Light the side that faces the eye, whichever way the triangle winds.
    if (dot(n, -vEyePosition) < 0.0) n = -n;
    float diffuse = max(dot(n, uTowardLight), 0.0);
    vec3 lit = min(vColor.rgb * (0.5 + 0.6 * diffuse), vec3(1.0));
    vec3 shown = mix(lit, uFogColor, FogAmount(vEyePosition));
    fragColor = vec4(shown * vColor.a, vColor.a);
}
)";

// A shadow is darkest in its middle and fades out toward its rim; the fog thins it too.
const char* const kShadowFragmentShader = R"(
in vec3 vNormal;
in vec3 vEyePosition;
in vec4 vColor;
in vec2 vLocal;
out vec4 fragColor;
void main() {
    float rim = 1.0 - smoothstep(0.15, 0.5, length(vLocal));
    float alpha = vColor.a * rim * (1.0 - FogAmount(vEyePosition));
    fragColor = vec4(0.0, 0.0, 0.0, alpha);
}
)";

// The precision line has to precede the first float declaration, and FogAmount has to be declared
// before the body that calls it.
std::string Fragment(const char* body) {
    return std::string("precision highp float;\n") + kFogFunction + body;
}

// Which shape, at which level of detail, a slot of the shape table holds: fine ones first.
std::pair<PrimitiveType, PrimitiveMesh::Detail> ShapeAt(std::size_t index) {
    // With N primitives, slot 2 is primitive 2 in fine detail and slot N + 2 the same one in
    // coarse. This relies on the enum counting up from 0.
    constexpr std::size_t kCount = WorldDrawList::kPrimitiveCount;
    return {static_cast<PrimitiveType>(index % kCount),
            index < kCount ? PrimitiveMesh::Detail::Fine : PrimitiveMesh::Detail::Coarse};
}

// Reads from whichever buffer is bound to GL_ARRAY_BUFFER at the call, and records it in the bound
// vertex array. The divisor of 1 moves on once per instance instead of once per corner. Model
// column 2 starts at float 8, byte 32, of an 80-byte stride.
void InstanceAttribute(int location, int offsetFloats, int size) {
    glEnableVertexAttribArray(static_cast<GLuint>(location));
    glVertexAttribPointer(static_cast<GLuint>(location), size, GL_FLOAT, GL_FALSE,
                          kFloatsPerInstance * sizeof(float),
                          reinterpret_cast<const void*>(offsetFloats * sizeof(float)));
    glVertexAttribDivisor(static_cast<GLuint>(location), 1);
}

}  // namespace

GlWorldPass::~GlWorldPass() {
    for (Shape& shape : shapes_) {
        // Names are still 0 for shapes that were never set up, as when Initialize returned false.
        if (shape.vertexArray) glDeleteVertexArrays(1, &shape.vertexArray);
        if (shape.vertices) glDeleteBuffers(1, &shape.vertices);
        if (shape.indices) glDeleteBuffers(1, &shape.indices);
        if (shape.instances) glDeleteBuffers(1, &shape.instances);
    }
}

// Both programs are built before any buffer, so a false return leaves the shape table untouched.
bool GlWorldPass::Initialize() {
    if (!program_.Build("world", kVertexShader, Fragment(kFragmentShader).c_str())) return false;
    if (!shadowProgram_.Build("shadow", kVertexShader, Fragment(kShadowFragmentShader).c_str())) {
        return false;
    }
    // Locations belong to a program, so the same names are looked up once in each.
    uniforms_ = Find(program_);
    shadowUniforms_ = Find(shadowProgram_);
    lightLocation_ = program_.Uniform("uTowardLight");
    for (std::size_t index = 0; index < shapes_.size(); ++index) {
        const auto [type, detail] = ShapeAt(index);
        const PrimitiveMesh mesh = PrimitiveMesh::Build(type, detail);
        Shape& shape = shapes_[index];
        shape.indexCount = static_cast<int>(mesh.indices.size());
        glGenVertexArrays(1, &shape.vertexArray);
        // Bound first, because the element buffer and the attribute pointers set below are
        // recorded in the bound vertex array.
        glBindVertexArray(shape.vertexArray);
        glGenBuffers(1, &shape.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, shape.vertices);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &shape.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shape.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(kPositionAttribute);
        glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(kNormalAttribute);
        glVertexAttribPointer(kNormalAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        // Gets no data yet. The attributes remember the buffer's name, so DrawInstances can refill
        // it without setting the pointers again.
        glGenBuffers(1, &shape.instances);
        glBindBuffer(GL_ARRAY_BUFFER, shape.instances);
        for (int column = 0; column < 4; ++column) {
            InstanceAttribute(kModelAttribute + column, column * 4, 4);
        }
        InstanceAttribute(kColorAttribute, 16, 4);
    }
    // Keeps a later element buffer binding from altering the last shape's vertex array.
    glBindVertexArray(0);
    return true;
}

GlWorldPass::Uniforms GlWorldPass::Find(const GlProgram& program) {
    return {program.Uniform("uProjection"), program.Uniform("uFogColor"),
            program.Uniform("uFogRange")};
}

// glUniform calls write to the program in use, so Use must come first. GL_FALSE means the matrix
// is already stored column by column.
void GlWorldPass::Set(const Uniforms& uniforms, const Matrix4& projection, const Fog& fog) {
    glUniformMatrix4fv(uniforms.projection, 1, GL_FALSE, projection.m.data());
    glUniform3f(uniforms.fogColor, fog.color.r, fog.color.g, fog.color.b);
    glUniform2f(uniforms.fogRange, fog.start, fog.end);
}

void GlWorldPass::Draw(const WorldDrawList& list, const Matrix4& worldToCamera,
                       const Matrix4& projection, const Fog& fog) {
    program_.Use();
    Set(uniforms_, projection, fog);
    // The view turns directions too; its z flip into OpenGL's eye space comes along.
    const Vector3 light = worldToCamera.MultiplyDirection(kTowardLight);
    glUniform3f(lightLocation_, light.x, light.y, light.z);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_BLEND);
    // Both fragment shaders put out colour already multiplied by alpha, hence a source factor of
    // GL_ONE.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
    DrawAll(list, false, worldToCamera);
    // Shadows and see-through shapes are still tested against the solid depth but leave none of
    // their own, so they cannot hide what is blended after them.
    glDepthMask(GL_FALSE);
    DrawShadows(list, worldToCamera, projection, fog);
    // DrawShadows may have switched programs. The uniforms set above stay with this program and
    // need no second upload.
    program_.Use();
    DrawAll(list, true, worldToCamera);
    // Turned back on because glClear obeys the depth mask: left off, the next depth clear would do
    // nothing.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void GlWorldPass::DrawAll(const WorldDrawList& list, bool seeThrough,
                          const Matrix4& worldToCamera) {
    for (std::size_t index = 0; index < shapes_.size(); ++index) {
        const auto [type, detail] = ShapeAt(index);
        DrawInstances(shapes_[index],
                      seeThrough ? list.SeeThrough(type, detail) : list.Solid(type, detail),
                      worldToCamera);
    }
}

void GlWorldPass::DrawInstances(const Shape& shape, const std::vector<WorldInstance>& instances,
                                const Matrix4& worldToCamera) {
    if (instances.empty()) return;
    // A shape turns counter-clockwise seen from outside; a transform that mirrors it (the
    // view's own z flip, or a negative scale) turns it the other way. Each half is drawn with
    // its own front, so culling always removes the far side.
    staging_.clear();
    mirrored_.clear();
    for (const WorldInstance& instance : instances) {
        // Joined here once per instance rather than once per corner in the shader.
        const Matrix4 modelView = worldToCamera * instance.model;
        // The view's z flip makes the determinant of an ordinary model negative, so it lands in
        // mirrored_; a model with one negative scale axis cancels the flip and lands in staging_.
        std::vector<float>& out = modelView.Determinant3() < 0.0f ? mirrored_ : staging_;
        // Sixteen matrix floats, then four of colour: this order and the total of 20 must agree
        // with the attribute offsets and kFloatsPerInstance.
        out.insert(out.end(), modelView.m.begin(), modelView.m.end());
        out.insert(out.end(),
                   {instance.color.r, instance.color.g, instance.color.b, instance.color.a});
    }
    glBindVertexArray(shape.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, shape.instances);
    // Both groups go through the same buffer in turn. GL gives the first draw the data it was
    // issued with, even though the second upload replaces it.
    for (const std::vector<float>* group : {&staging_, &mirrored_}) {
        if (group->empty()) continue;
        glFrontFace(group == &mirrored_ ? GL_CW : GL_CCW);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(group->size() * sizeof(float)),
                     group->data(), GL_STREAM_DRAW);
        // The null pointer is offset 0 in the element buffer the vertex array holds. The instance
        // count comes from the floats: 60 / 20 = 3.
        glDrawElementsInstanced(GL_TRIANGLES, shape.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(group->size() / kFloatsPerInstance));
    }
    // Back to GL's default winding, so later drawing does not inherit the mirrored one.
    glFrontFace(GL_CCW);
}

// Flat on the ground and seen from above, so neither side is culled.
void GlWorldPass::DrawShadows(const WorldDrawList& list, const Matrix4& worldToCamera,
                              const Matrix4& projection, const Fog& fog) {
    if (list.Shadows().empty()) return;
    shadowProgram_.Use();
    Set(shadowUniforms_, projection, fog);
    glDisable(GL_CULL_FACE);
    // The primitive's own number falls in the first half of the table, so this is the fine quad.
    DrawInstances(shapes_[static_cast<std::size_t>(PrimitiveType::Quad)], list.Shadows(),
                  worldToCamera);
    // The see-through pass that follows counts on culling being on.
    glEnable(GL_CULL_FACE);
}
