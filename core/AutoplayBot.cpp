/*
 * Turns a bot's decisions into queued pointer events: taps on named elements, and one held finger
 * that is pressed, dragged and lifted. Those three steps share the holding flag and the last
 * finger point, so a second press is dropped until the first is lifted.
 */
#include "core/AutoplayBot.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

void AutoplayBot::Report(std::string line) {
    Log::Info(line);
    if (reports_.size() == kReportsKept) reports_.erase(reports_.begin());
    reports_.push_back(std::move(line));
}

bool TapButton(InputState& pointer, const std::string& name) {
    GameObject* button = World::Current().Find(name);
    auto* rect = button ? button->GetComponent<RectTransform>() : nullptr;
    if (!rect) return false;
    const Vector2 centre = rect->ScreenRect().center();
    pointer.QueuePress(centre);
    pointer.QueueRelease(centre);
    return true;
}

Vector2 OpenGround() {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // Tries 15 points, the centre first: (200, 400) on a 400 by 800 screen. If elements cover them
    // all, the centre is returned anyway.
    for (float fy : {0.5f, 0.4f, 0.6f, 0.3f, 0.7f}) {
        for (float fx : {0.5f, 0.3f, 0.7f}) {
            const Vector2 p(w * fx, h * fy);
            if (!EventSystem::IsPointerOverGameObject(p)) return p;
        }
    }
    return Vector2(w * 0.5f, h * 0.5f);
}

void AutoplayBot::PressAt(Vector2 point) {
    if (holding_) return;
    finger_ = anchor_ = point;
    holding_ = true;
    pointer_.QueuePress(point);
}

void AutoplayBot::DragTo(Vector2 point) {
    if (!holding_) return;
    finger_ = point;
    pointer_.QueueMove(point);
}

void AutoplayBot::Release() {
    if (!holding_) return;
    holding_ = false;
    pointer_.QueueRelease(finger_);
}
