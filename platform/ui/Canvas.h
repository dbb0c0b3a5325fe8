#pragma once

#include <vector>

#include "platform/engine/Component.h"

class Graphic;
class RectTransform;

// The root of an interface tree, drawn over the world in screen space. A canvas keeps its own
// rectangle over the whole screen: centred on it, sized to the screen in canvas units and scaled
// by the scale factor, so that every element below it has its world position in screen pixels.
// It follows the screen at the start of every frame, before the components run, and at once
// when it goes live or its scaler changes.
//
// A canvas is meant to be a root object, or below objects that neither move nor scale it. A
// canvas below another canvas is part of that one's drawing and layout; turning its component
// off hides its subtree.
class Canvas : public Component {
public:
    // Live canvases that are not below another canvas, in draw order: hierarchy order, so a
    // later canvas draws over an earlier one. Kept from call to call while the world's
    // structure stays the same; the list read is valid until the next change of it.
    static const std::vector<Canvas*>& RootCanvasesInDrawOrder();

    // The factor of the enabled scaler on this object, or 1 without one.
    float scaleFactor() const;
    bool isRootCanvas() const;
    RectTransform* rectTransform() const;

    // Fits this canvas's rectangle to the current screen size and scale factor, placing every
    // element below at its anchored position again when the fit changed.
    void Refresh();

    // Appends the graphics to draw, in draw order: hierarchy order, a parent before its children
    // and a later sibling over an earlier one. Only active, enabled graphics count, and nothing
    // below a nested canvas whose component is off.
    void CollectGraphics(std::vector<Graphic*>& out) const;

    void Awake() override;
    void OnEnable() override;
};
