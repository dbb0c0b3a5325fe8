#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

// Rings the label on the same object with its outline colour: the label is drawn four more
// times behind itself, shifted by effectDistance each way, so it reads over any background.
// The distance is in the label's own units (canvas units, or font-size units in the world).
class Outline : public Component {
public:
    Color effectColor = Color(0.0f, 0.0f, 0.0f, 0.75f);
    Vector2 effectDistance = Vector2(1.5f, 1.5f);
};
