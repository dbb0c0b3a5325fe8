/*
 * Lets a colour in the property block win over the renderer's own.
 */
#include "platform/render/MeshRenderer.h"

Color MeshRenderer::EffectiveColor() const {
    return ResolveColor(color);
}
