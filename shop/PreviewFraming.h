#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class RectTransform;
class Transform;

// Stands the preview character inside an area of the interface: after every frame's updates
// it moves and scales Stage (the character's root, its feet at its origin) so that, seen by the
// main camera, the character stands on the area's lower edge and fills Fill of its height, in
// the middle of it. The interface may be laid out for any screen; the character follows it.
class PreviewFraming : public Component {
public:
    Ref<RectTransform> Area;
    Ref<Transform> Stage;
    // The character's height in world units at scale 1.
    float FigureHeight = 1.9f;
    float Fill = 0.86f;

    void LateUpdate() override { Frame(); }
    void Frame();
};
