/*
 * Each late update turns the swing centre's screen position into a world position and gives this
 * object its x alone.
 */
#include "games/jarumbotol/LaneAnchor.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace Tavoro::JarumBotol {

void LaneAnchor::Start() {
    camera_ = Camera::main();
    Follow();
}

void LaneAnchor::LateUpdate() {
    Follow();
}

void LaneAnchor::Follow() {
    if (!camera_ || !SwingCentre) return;
    const Vector3 centre = SwingCentre->transform()->position();
    // The depth reaches the z = 0 plane: a camera at z = -10 passes 10.
    const Vector3 world = camera_->ScreenToWorldPoint(
        Vector3(centre.x, centre.y, -camera_->transform()->position().z));
    Vector3 lane = transform()->position();
    lane.x = world.x;
    transform()->SetPosition(lane);
}

}  // namespace Tavoro::JarumBotol
