#pragma once

#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

// A picture over the element's rectangle, tinted by the colour; without a sprite the rectangle
// is filled with the colour alone. A filled image shows only fillAmount of itself: from the
// left (horizontal), from the bottom (vertical) or clockwise from the top (radial), as a timer
// ring or a progress bar runs.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Image() : Graphic(Color::white()) {}

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; a fraction that is not a number (a ratio over a zero duration) counts
    // as nothing shown.
    void SetFillAmount(float amount);

private:
    std::shared_ptr<const Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
};
