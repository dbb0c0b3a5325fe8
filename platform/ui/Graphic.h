#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

class Canvas;
class RectTransform;

// What an interface element draws, a picture or a label, tinted by its colour over its
// rectangle. A graphic is drawn, and takes pointer hits when raycastTarget is on, while its
// object is active, the component is enabled and it lies below a live canvas. A graphic
// brings a RectTransform to its object when it wakes, if the object has none.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    // Off for decoration that must not keep the pointer from what lies beneath it.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform* rectTransform() const;
    // The nearest canvas at or above this object, or nullptr.
    Canvas* canvas() const;

    void Awake() override;

protected:
    explicit Graphic(const Color& color) : color_(color) {}

private:
    Color color_;
    bool raycastTarget_ = true;
};
