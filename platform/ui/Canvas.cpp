#include "platform/ui/Canvas.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace {

void CollectRootCanvases(const Transform* t, std::vector<Canvas*>& out) {
    const GameObject* object = t->gameObject();
    if (!object->activeSelf()) return;
    if (Canvas* canvas = object->GetComponent<Canvas>()) {
        if (canvas->enabled()) out.push_back(canvas);
        return;
    }
    for (int i = 0; i < t->childCount(); ++i) CollectRootCanvases(t->GetChild(i), out);
}

void CollectDrawn(const Transform* t, const Canvas* owner, std::vector<Graphic*>& out) {
    const GameObject* object = t->gameObject();
    if (!object->activeSelf()) return;
    const Canvas* nested = object->GetComponent<Canvas>();
    if (nested && nested != owner && !nested->enabled()) return;
    for (const auto& component : object->Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic && !graphic->IsDestroyed() && graphic->enabled()) out.push_back(graphic);
    }
    for (int i = 0; i < t->childCount(); ++i) CollectDrawn(t->GetChild(i), owner, out);
}

}  // namespace

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> canvases;
    for (const Transform* root : World::Current().Roots()) CollectRootCanvases(root, canvases);
    return canvases;
}

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->scaleFactor() : 1.0f;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    }
    return true;
}

RectTransform* Canvas::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Canvas::Refresh() {
    RectTransform* rect = rectTransform();
    // Nested canvases are laid out by their parents; one still being built has no rectangle,
    // and one being torn down needs no layout.
    if (!rect || gameObject()->IsDestroyed() || !isRootCanvas()) return;
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    rect->FitToScreen(screen, scaleFactor());
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
    if (!isActiveAndEnabled()) return;
    CollectDrawn(transform(), this, out);
}

void Canvas::Awake() {
    RectTransform::Require(*gameObject());
    EventSystem::EnsureRunning();
}

void Canvas::OnEnable() {
    Refresh();
}
