#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Camera;
class RectTransform;

namespace Tavoro::JarumBotol {

// Keeps a lane's world objects under the middle of its arrow's swing. The arrow lives on the
// interface, which stretches with the window's width, while the world's width on screen follows
// the window's shape; without this a window made taller or wider would move every bottle out
// from under its arrow.
class LaneAnchor : public Component {
public:
    // The interface element the arrow swings about.
    Ref<RectTransform> SwingCentre;

    void Start() override;
    void LateUpdate() override;

private:
    void Follow();

    Ref<Camera> camera_;
};

}  // namespace Tavoro::JarumBotol
