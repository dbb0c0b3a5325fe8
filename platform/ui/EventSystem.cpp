/*
 * Finds what lies under the pointer by walking the drawn graphics from last to first, and turns a
 * press, its movement and its release into a button click or a scroll drag. The press fills a
 * shared state, FollowDrag may take the press from the button for the scroll rect, and the release
 * empties that state before the click runs. Canvases are refreshed ahead of the pointer, so a
 * press is tested against the layout for the current screen.
 */
#include "platform/ui/EventSystem.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace {

// One engine runs at a time, and its shutdown resets this.
struct State {
    bool running = false;
    Ref<Button> pressed;
    // The scroll rect under the press, which takes it over once it moves far enough.
    Ref<ScrollRect> dragTarget;
    bool dragging = false;
    Vector2 pressedAt;
    Vector2 lastAt;
    std::vector<Graphic*> drawn;  // the pointer tests' list, kept for its room
};

State& Current() {
    static State state;
    return state;
}

// A disabled button is passed over as if it were absent, so the caller's search goes on to the
// parents.
Button* LiveButtonOn(const GameObject& object) {
    for (const auto& component : object.Components()) {
        Button* button = component->As<Button>();
        if (button && button->isActiveAndEnabled()) return button;
    }
    return nullptr;
}

// A graphic below a mask takes the pointer only inside it.
bool Hit(const Graphic& graphic, Vector2 screenPoint) {
    if (!graphic.raycastTarget()) return false;
    const RectTransform* rect = graphic.rectTransform();
    if (!rect || !rect->ContainsScreenPoint(screenPoint)) return false;
    const std::optional<Rect> clip = RectMask::ClipFor(graphic.transform());
    return !clip || clip->Contains(screenPoint);
}

// Every live graphic, in draw order.
const std::vector<Graphic*>& Drawn() {
    // Each call refills the same vector, so the returned list holds only until the next call.
    // RaycastAll therefore copies its hits into a vector of its own.
    std::vector<Graphic*>& drawn = Current().drawn;
    drawn.clear();
    for (const Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) canvas->CollectGraphics(drawn);
    return drawn;
}

// The graphic drawn on top at the point that takes pointer hits, or nullptr.
Graphic* TopmostHit(Vector2 screenPoint) {
    const std::vector<Graphic*>& drawn = Drawn();
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        if (Hit(**it, screenPoint)) return *it;
    }
    return nullptr;
}

// The first live scroll rect at or above the topmost graphic under the point.
ScrollRect* ScrollRectAt(Vector2 screenPoint) {
    const Graphic* top = TopmostHit(screenPoint);
    if (!top) return nullptr;
    // The walk starts at the graphic's own object, and a disabled scroll rect gives way to a live
    // one further up.
    for (const Transform* t = top->transform(); t; t = t->parent()) {
        auto* scroll = t->gameObject()->GetComponent<ScrollRect>();
        if (scroll && scroll->isActiveAndEnabled()) return scroll;
    }
    return nullptr;
}

}  // namespace

float EventSystem::DragThreshold() {
    // The floor of one pixel keeps the threshold above zero on a screen without area. At 1080 by
    // 1920 it is 27 pixels.
    return Mathf::Max(static_cast<float>(Mathf::Min(Screen::width(), Screen::height())), 1.0f) *
           kDragThresholdShare;
}

bool EventSystem::IsPointerOverGameObject() {
    return IsPointerOverGameObject(Input::PointerPosition());
}

bool EventSystem::IsPointerOverGameObject(Vector2 screenPoint) {
    return TopmostHit(screenPoint) != nullptr;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPoint) {
    const std::vector<Graphic*>& drawn = Drawn();
    std::vector<Graphic*> hits;
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        if (Hit(**it, screenPoint)) hits.push_back(*it);
    }
    return hits;
}

Button* EventSystem::ButtonAt(Vector2 screenPoint) {
    const Graphic* top = TopmostHit(screenPoint);
    if (!top) return nullptr;
    for (const Transform* t = top->transform(); t; t = t->parent()) {
        if (Button* button = LiveButtonOn(*t->gameObject())) return button;
    }
    return nullptr;
}

Button* EventSystem::pressedButton() {
    return Current().pressed.Get();
}

void EventSystem::EnsureRunning() {
    State& state = Current();
    // Without this check a second call would register the pass again, and each frame's pointer
    // would be handled twice.
    if (state.running) return;
    state.running = true;
    Engine& engine = Engine::Current();
    engine.AddAfterInput(&EventSystem::RunAfterInput);
    // Resetting the whole state also clears running, which lets the next engine register its own
    // pass.
    engine.AddShutdown([] { Current() = State{}; });
}

void EventSystem::RunAfterInput() {
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) canvas->Refresh();
    HandlePointer();
}

void EventSystem::HandlePointer() {
    State& state = Current();
    const Vector2 point = Input::PointerPosition();
    if (Input::PointerDown()) {
        Button* target = ButtonAt(point);
        // A button that is not interactable still stops the search: the press is dropped, not
        // passed to a button behind or above it.
        state.pressed = target && target->interactable() ? target : nullptr;
        state.dragTarget = ScrollRectAt(point);
        state.dragging = false;
        state.pressedAt = state.lastAt = point;
    }
    // The release frame counts too, so a pointer that first crosses the threshold as it goes up
    // ends as a drag, not a click.
    if (Input::PointerHeld() || Input::PointerUp()) FollowDrag(point);
    if (!Input::PointerUp()) return;
    Button* pressed = state.pressed.Get();
    // The state is emptied before onClick runs, so a listener that asks for pressedButton already
    // gets nullptr.
    state.pressed = nullptr;
    if (state.dragging && state.dragTarget) state.dragTarget->OnEndDrag();
    state.dragTarget = nullptr;
    state.dragging = false;
    // Checked again at release, because the button may have been switched off, covered or left
    // behind since the press.
    if (pressed && pressed->interactable() && ButtonAt(point) == pressed) pressed->onClick.Invoke();
}

void EventSystem::FollowDrag(Vector2 point) {
    State& state = Current();
    ScrollRect* target = state.dragTarget.Get();
    if (!target) return;
    // With a shorter side of 720 the threshold is 18 pixels: moving 10 across and 10 up is about
    // 14.1 and can still click, while 15 and 15 is about 21.2 and drags.
    if (!state.dragging && (point - state.pressedAt).magnitude() > DragThreshold()) {
        // From here the press scrolls: the button it went down on will not click.
        state.dragging = true;
        state.pressed = nullptr;
        target->OnBeginDrag();
    }
    if (state.dragging) target->OnDrag(point - state.lastAt);
    // Updated before a drag begins as well, so the first OnDrag gets only the latest step. Pressed
    // at x 100 and seen at 110, then 125, with a threshold of 18, it gets 15 and not 25.
    state.lastAt = point;
}
