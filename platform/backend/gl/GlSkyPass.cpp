#include "platform/backend/gl/GlSkyPass.h"

#include <algorithm>

#include "platform/backend/gl/GlHeaders.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

namespace {

// One triangle that covers the screen, made from the vertex number alone.
const char* const kVertexShader = R"(
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The fade is quick just above the horizon and slow toward the top, as a real sky pales.
const char* const kFragmentShader = R"(
precision highp float;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform float uHorizonY;
uniform float uSpan;
out vec4 fragColor;
void main() {
    float t = clamp((gl_FragCoord.y - uHorizonY) / uSpan, 0.0, 1.0);
    fragColor = vec4(mix(uHorizon, uZenith, sqrt(t)), 1.0);
}
)";

// The fade reaches the zenith colour this share of the screen's height above the horizon.
constexpr float kFadeShare = 0.9f;
// A point this far ahead at eye height stands on the horizon, for any real view.
constexpr float kHorizonDistance = 10000.0f;

}  // namespace

Color GlSkyPass::ClearColor(const Camera& camera) {
    return camera.skyHorizonColor.a > 0.0f ? camera.skyHorizonColor : camera.backgroundColor;
}

GlSkyPass::~GlSkyPass() {
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

bool GlSkyPass::Initialize() {
    if (!program_.Build("sky", kVertexShader, kFragmentShader)) return false;
    zenithLocation_ = program_.Uniform("uZenith");
    horizonLocation_ = program_.Uniform("uHorizon");
    horizonYLocation_ = program_.Uniform("uHorizonY");
    spanLocation_ = program_.Uniform("uSpan");
    glGenVertexArrays(1, &vertexArray_);
    return true;
}

void GlSkyPass::Draw(const Camera& camera, int pixelWidth, int pixelHeight) {
    const Color horizon = camera.skyHorizonColor;
    if (horizon.a <= 0.0f || pixelWidth <= 0 || pixelHeight <= 0) return;
    Vector3 ahead = camera.transform()->forward();
    ahead.y = 0.0f;
    // Looking straight up or down there is no horizon on screen: the plain sky stays.
    if (ahead.sqrMagnitude() < 1e-6f) return;
    const Vector3 onHorizon =
        camera.transform()->position() + ahead.normalized() * kHorizonDistance;
    const float toPixels =
        static_cast<float>(pixelHeight) / static_cast<float>(std::max(Screen::height(), 1));
    const float horizonY = camera.WorldToScreenPoint(onHorizon).y * toPixels;
    // Below the horizon the frame keeps the horizon colour it was cleared to, which is also
    // what the ground fades into far off; only the sky above it is painted.
    const int bottom = std::clamp(static_cast<int>(horizonY), 0, pixelHeight);
    if (bottom >= pixelHeight) return;
    const Color zenith = camera.backgroundColor;
    program_.Use();
    glUniform3f(zenithLocation_, zenith.r, zenith.g, zenith.b);
    glUniform3f(horizonLocation_, horizon.r, horizon.g, horizon.b);
    glUniform1f(horizonYLocation_, horizonY);
    glUniform1f(spanLocation_, kFadeShare * static_cast<float>(pixelHeight));
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, bottom, pixelWidth, pixelHeight - bottom);
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}
