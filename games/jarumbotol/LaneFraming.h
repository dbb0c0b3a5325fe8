#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Camera;
class RectTransform;

namespace Tavoro::JarumBotol {

// Places the camera it sits on so the lanes fit the screen they are shown on: the whole reach
// of a drop, from the nail resting under the arrows down to the table the bottles stand on,
// lies between the arrows' line on the interface and the banner's strip along the bottom, so
// every bottle stands whole above the strip. The camera never comes closer than to show
// SmallestViewHeight of the lanes' plane; where the screen has height to spare, the bottles
// stand right above the strip and the ropes hang longer. Framed again every frame, as the
// window can change its shape at any time.
class LaneFraming : public Component {
public:
    // The interface element along whose bottom the arrows' tips swing.
    Ref<RectTransform> ArrowLine;
    // The world height of the nail's head at rest, and of the table's top, in the lanes' plane
    // (z = 0).
    float NailTop = 0.0f;
    float TableTop = 0.0f;
    // The least height of the lanes' plane the camera shows, in world units.
    float SmallestViewHeight = 1.0f;

    void Start() override;
    void LateUpdate() override;

private:
    void Frame();

    Ref<Camera> camera_;
};

}  // namespace Tavoro::JarumBotol
