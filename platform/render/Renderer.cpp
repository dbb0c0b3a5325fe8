/*
 * Picks the block's colour over the surface's whenever one is set.
 */
#include "platform/render/Renderer.h"

Color Renderer::ResolveColor(const Color& surfaceColor) const {
    if (block_.HasColor(kColorProperty)) return block_.GetColor(kColorProperty);
    return surfaceColor;
}
