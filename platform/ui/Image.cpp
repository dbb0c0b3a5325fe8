/*
 * Stores an image's sprite and the share of it to show.
 */
#include "platform/ui/Image.h"

#include <cmath>
#include <utility>

#include "platform/engine/Mathf.h"

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    sprite_ = std::move(sprite);
}

void Image::SetFillAmount(float amount) {
    // NaN is caught first, since it fails every ordering comparison a clamp relies on.
    fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}
