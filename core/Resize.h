#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"

class RectTransform;

// Picks the canvas's reference resolution from the screen's shape once, when it starts:
// landscape screens lay the interface out on 720 x 360, all others on 360 x 720.
class Resize : public Component {
public:
    static constexpr Vector2 kPortraitReference = Vector2(360.0f, 720.0f);
    static constexpr Vector2 kLandscapeReference = Vector2(720.0f, 360.0f);

    Ref<RectTransform> _CrossPromo;

    // Landscape (wider than high) screens lay out on 720 x 360; portrait and square ones on
    // 360 x 720.
    static bool IsLandscape(int screenWidth, int screenHeight);
    static Vector2 ReferenceFor(int screenWidth, int screenHeight);

    void Start() override;
    void ResizeDefaultFormat();
};
