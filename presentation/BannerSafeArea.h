#pragma once

#include "platform/engine/Component.h"

class RectTransform;

// Keeps its element over the whole of its canvas but the banner's strip along the bottom of
// the screen, so nothing laid out inside it ever sits under an ad, showing or not. The strip's
// height in canvas units changes with the screen and the canvas's scale, so it is measured
// again whenever either changes, before anything is drawn.
class BannerSafeArea : public Component {
public:
    // The strip's height in the canvas's units on the current screen.
    float StripHeight() const;

    void Awake() override;
    void Update() override { Fit(); }

private:
    void Fit();
};
