/*
 * Collects the world and the interface into draw lists, then clears the target and draws the lists
 * from back to front. The lists are members that are emptied and refilled for each frame. Draw
 * needs an Initialize that returned true.
 */
#include "platform/backend/gl/GlRenderer.h"

#include "platform/backend/SdlDriverAllocations.h"
#include "platform/backend/gl/GlHeaders.h"
#include "platform/backend/gl/InterfaceDrawList.h"
#include "platform/backend/gl/OverlayDrawList.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"

namespace {

// The main camera, or else the first enabled camera, so a scene without the tag still shows.
Camera* ViewingCamera(std::vector<Camera*>& cameras) {
    if (Camera* main = Camera::main()) return main;
    World::Current().FindObjectsOfType(cameras);
    for (Camera* camera : cameras) {
        if (camera->enabled()) return camera;
    }
    return nullptr;
}

}  // namespace

bool GlRenderer::Initialize() {
    // When the world pass fails, the interface pass is not initialized at all.
    return worldPass_.Initialize() && interfacePass_.Initialize();
}

void GlRenderer::Draw(int pixelWidth, int pixelHeight, const SdlOverlays& overlays, bool keep) {
    const Camera* camera = ViewingCamera(cameras_);
    world_.Clear();
    if (camera) world_.Collect();
    interface_.clear();
    InterfaceDrawList::Collect(interface_);
    // Appended after the interface in the same list, which is drawn in order, so overlays end up
    // on top.
    OverlayDrawList::Collect(overlays, interface_);
    // The driver compiles shader variants and keeps buffers as the draws arrive.
    const SdlDriverAllocations driver;
    if (keep) {
        target_.Bind(pixelWidth, pixelHeight);
    } else {
        GlFrameTarget::BindWindow(pixelWidth, pixelHeight);
    }
    const Color sky = camera ? camera->backgroundColor : Color::black();
    // The clear skips the depth buffer while depth writes are off, which would leave the last
    // frame's depths.
    glDepthMask(GL_TRUE);
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera) {
        worldPass_.Draw(world_, Matrix4{camera->worldToCameraMatrix()},
                        Matrix4{camera->projectionMatrix()});
    }
    interfacePass_.Draw(interface_, pixelWidth, pixelHeight);
    interfacePass_.EndFrame();
    if (keep) target_.CopyToWindow();
}
