#pragma once

#include "platform/engine/Color.h"
#include "platform/render/PrimitiveType.h"
#include "platform/render/Renderer.h"

// One primitive shape drawn at its object's transform, in one colour.
class MeshRenderer : public Renderer {
public:
    PrimitiveType primitive = PrimitiveType::Cube;
    // The material's colour.
    Color color = Color::white();

    // What the backend paints: the property block's "_Color" if set, otherwise color.
    Color EffectiveColor() const;
};
