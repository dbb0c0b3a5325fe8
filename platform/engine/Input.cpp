/*
 * Turns pointer events queued between frames into one snapshot, which the static queries read from
 * the current engine. BeginFrame must run once per frame, before anything asks for the pointer.
 */
#include "platform/engine/Input.h"

#include "platform/engine/Engine.h"

namespace {
const InputState& State() {
    return Engine::Current().input();
}
}  // namespace

bool Input::PointerDown() {
    return State().down;
}
bool Input::PointerUp() {
    return State().up;
}
bool Input::PointerHeld() {
    return State().held;
}
Vector2 Input::PointerPosition() {
    return State().position;
}

void InputState::QueuePress(Vector2 p) {
    queue_.push_back({Kind::Press, p});
}
void InputState::QueueMove(Vector2 p) {
    queue_.push_back({Kind::Move, p});
}
void InputState::QueueRelease(Vector2 p) {
    queue_.push_back({Kind::Release, p});
}

void InputState::ReplaceNext(bool wentDown, bool wentUp, bool isHeld, Vector2 at) {
    replacement_ = Snapshot{wentDown, wentUp, isHeld, at};
}

void InputState::BeginFrame() {
    if (replacement_) {
        down = replacement_->down;
        up = replacement_->up;
        held = replacement_->held;
        position = replacement_->position;
        replacement_.reset();
        // Events queued meanwhile are dropped, or they would leak into the following frame.
        queue_.clear();
        return;
    }
    // Edges last one frame; held and position carry over.
    down = up = false;
    for (const Event& e : queue_) {
        position = e.position;
        if (e.kind == Kind::Press) {
            // Only a change of held makes an edge: from not held, Press then Release leaves down
            // and up true and held false.
            down = down || !held;
            held = true;
        } else if (e.kind == Kind::Release) {
            up = up || held;
            held = false;
        }
    }
    queue_.clear();
}
