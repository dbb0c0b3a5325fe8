#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class RectTransform;

// Picks the canvas's reference resolution from the screen's shape once, when it starts:
// landscape screens lay the interface out on 720 x 360, all others on 360 x 720.
class Resize : public Component {
public:
    Ref<RectTransform> _CrossPromo;

    void Start() override;
    void ResizeDefaultFormat();
};
