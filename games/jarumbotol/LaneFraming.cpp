#include "games/jarumbotol/LaneFraming.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/services/Ads.h"
#include "platform/ui/RectTransform.h"

namespace Tavoro::JarumBotol {

namespace {

// A short length of rope shows between an arrow's tip and its nail, and a strip of the table's
// front shows above the banner under the bottles.
constexpr float kRopeShown = 0.25f;
constexpr float kTableShown = 0.35f;

}  // namespace

void LaneFraming::Start() {
    camera_ = GetComponent<Camera>();
    Frame();
}

void LaneFraming::LateUpdate() {
    Frame();
}

void LaneFraming::Frame() {
    if (!camera_ || !ArrowLine || Screen::height() <= 0) return;
    const float screenHeight = static_cast<float>(Screen::height());
    const float stripTop = AdsService::BannerHeight(Screen::width(), Screen::height());
    const float arrowLine = ArrowLine->transform()->position().y;
    const float bottom = TableTop - kTableShown;
    const float reach = NailTop + kRopeShown - bottom;
    const float room = arrowLine - stripTop;
    const float viewHeight = room > 0.0f ? std::max(SmallestViewHeight, reach * screenHeight / room)
                                         : SmallestViewHeight;
    const float halfAngle = camera_->fieldOfView * 0.5f * Mathf::Deg2Rad;
    const float distance = viewHeight * 0.5f / std::tan(halfAngle);
    // The table's front edge stands on the strip's top.
    const float height = bottom - (stripTop / screenHeight - 0.5f) * viewHeight;
    Vector3 at = transform()->position();
    at.y = height;
    at.z = -distance;
    transform()->SetPosition(at);
}

}  // namespace Tavoro::JarumBotol
