#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/render/MaterialPropertyBlock.h"

// What every drawn object shares: a property block that overrides its material. The colour
// property the material reads is "_Color".
class Renderer : public Component {
public:
    static constexpr const char* kColorProperty = "_Color";

    // Casts a soft round shadow straight down onto the ground (the plane y = 0), as wide as the
    // object and fainter the higher it stands. Flat shapes cast none.
    bool castShadows = false;

    // Keeps a copy of block; an empty block removes the override.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    // Fills block with this renderer's overrides, replacing whatever it held.
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
    bool HasPropertyBlock() const { return !block_.isEmpty(); }

protected:
    // The colour a surface shows whose own colour is surfaceColor: the block's "_Color" when it
    // has one, so a tint set on the object wins over the material.
    Color ResolveColor(const Color& surfaceColor) const;

private:
    MaterialPropertyBlock block_;
};
