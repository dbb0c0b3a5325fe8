#include "platform/ui/EventSystem.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace {

// One engine runs at a time, and its shutdown resets this.
struct State {
    bool running = false;
    Ref<Button> pressed;
    bool pressOverInterface = false;
};

State& Current() {
    static State state;
    return state;
}

Button* LiveButtonOn(const GameObject& object) {
    std::vector<Button*> buttons;
    object.GetComponents<Button>(buttons);
    for (Button* button : buttons) {
        if (button->isActiveAndEnabled()) return button;
    }
    return nullptr;
}

}  // namespace

bool EventSystem::IsPointerOverGameObject() {
    return IsPointerOverGameObject(Input::PointerPosition());
}

bool EventSystem::IsPointerOverGameObject(Vector2 screenPoint) {
    return !RaycastAll(screenPoint).empty();
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<Graphic*> drawn;
    for (const Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) canvas->CollectGraphics(drawn);
    std::vector<Graphic*> hits;
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        Graphic* graphic = *it;
        if (!graphic->raycastTarget()) continue;
        const RectTransform* rect = graphic->rectTransform();
        if (rect && rect->ContainsScreenPoint(screenPoint)) hits.push_back(graphic);
    }
    return hits;
}

Button* EventSystem::ButtonAt(Vector2 screenPoint) {
    const std::vector<Graphic*> hits = RaycastAll(screenPoint);
    if (hits.empty()) return nullptr;
    for (const Transform* t = hits.front()->transform(); t; t = t->parent()) {
        if (Button* button = LiveButtonOn(*t->gameObject())) return button;
    }
    return nullptr;
}

Button* EventSystem::pressedButton() {
    return Current().pressed.Get();
}

bool EventSystem::pressWentToInterface() {
    return Input::PointerDown() && Current().pressOverInterface;
}

void EventSystem::EnsureRunning() {
    State& state = Current();
    if (state.running) return;
    state.running = true;
    Engine& engine = Engine::Current();
    engine.AddAfterInput(&EventSystem::RunAfterInput);
    engine.AddShutdown([] { Current() = State{}; });
}

void EventSystem::RunAfterInput() {
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) canvas->Refresh();
    HandlePointer();
}

void EventSystem::HandlePointer() {
    State& state = Current();
    const Vector2 point = Input::PointerPosition();
    state.pressOverInterface = Input::PointerDown() && IsPointerOverGameObject(point);
    if (Input::PointerDown()) {
        Button* target = ButtonAt(point);
        state.pressed = target && target->interactable() ? target : nullptr;
    }
    if (!Input::PointerUp()) return;
    Button* pressed = state.pressed.Get();
    state.pressed = nullptr;
    if (pressed && pressed->interactable() && ButtonAt(point) == pressed) pressed->onClick.Invoke();
}
