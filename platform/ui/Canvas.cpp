#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace {

// The root canvases as last found, and the world's structure version they were found at.
struct RootCanvasCache {
    std::uint64_t version = 0;
    std::vector<Canvas*> roots;
    std::vector<Canvas*> all;
};

RootCanvasCache& Cache() {
    static RootCanvasCache cache;
    return cache;
}

int Depth(const Transform* t) {
    int depth = 0;
    for (; t->parent(); t = t->parent()) ++depth;
    return depth;
}

// Hierarchy order: a parent before its children, an earlier sibling (or root) and everything
// below it before a later one.
bool ComesBefore(const Transform* a, const Transform* b) {
    int depthA = Depth(a);
    int depthB = Depth(b);
    for (; depthA > depthB; --depthA) {
        if (a->parent() == b) return false;
        a = a->parent();
    }
    for (; depthB > depthA; --depthB) {
        if (b->parent() == a) return true;
        b = b->parent();
    }
    while (a->parent() != b->parent()) {
        a = a->parent();
        b = b->parent();
    }
    return a != b && a->GetSiblingIndex() < b->GetSiblingIndex();
}

bool BelowAnotherCanvas(const Canvas& canvas) {
    for (const Transform* t = canvas.transform()->parent(); t; t = t->parent()) {
        if (t->gameObject()->GetComponent<Canvas>()) return true;
    }
    return false;
}

void CollectDrawn(const Transform* t, const Canvas* owner, std::vector<Graphic*>& out) {
    const GameObject* object = t->gameObject();
    if (!object->activeSelf()) return;
    const Canvas* nested = object->GetComponent<Canvas>();
    if (nested && nested != owner && !nested->enabled()) return;
    for (const auto& component : object->Components()) {
        auto* graphic = component->As<Graphic>();
        if (graphic && !graphic->IsDestroyed() && graphic->enabled()) out.push_back(graphic);
    }
    for (int i = 0; i < t->childCount(); ++i) CollectDrawn(t->GetChild(i), owner, out);
}

}  // namespace

const std::vector<Canvas*>& Canvas::RootCanvasesInDrawOrder() {
    World& world = World::Current();
    RootCanvasCache& cache = Cache();
    if (cache.version == world.structureVersion()) return cache.roots;
    // Only canvases are looked at, and only when the hierarchy changed since the last call.
    world.FindObjectsOfType(cache.all);
    cache.roots.clear();
    for (Canvas* canvas : cache.all) {
        if (canvas->enabled() && !BelowAnotherCanvas(*canvas)) cache.roots.push_back(canvas);
    }
    std::sort(cache.roots.begin(), cache.roots.end(), [](const Canvas* a, const Canvas* b) {
        return ComesBefore(a->transform(), b->transform());
    });
    cache.version = world.structureVersion();
    return cache.roots;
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
