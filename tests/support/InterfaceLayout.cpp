#include "tests/support/InterfaceLayout.h"

#include <optional>
#include <set>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/services/Ads.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace InterfaceLayout {

namespace {

// Rectangles are compared a little inside their edges, so neighbours that share an edge, as
// laid out in float arithmetic, do not count as overlapping.
constexpr float kTolerance = 0.5f;

std::string PathOf(const Transform* t) {
    std::string path = t->gameObject()->name();
    for (const Transform* up = t->parent(); up; up = up->parent()) {
        path = up->gameObject()->name() + "/" + path;
    }
    return path;
}

Rect Shrunk(const Rect& r) {
    return Rect::MinMaxRect(r.xMin() + kTolerance, r.yMin() + kTolerance, r.xMax() - kTolerance,
                            r.yMax() - kTolerance);
}

bool IsReadable(const Graphic& graphic) {
    const auto* text = dynamic_cast<const Text*>(&graphic);
    return text && graphic.color().a > 0.0f && !text->text().empty() && text->fontSize() > 0;
}

std::optional<Rect> VisiblePart(const Transform* t) {
    const auto* rect = t->gameObject()->GetComponent<RectTransform>();
    if (!rect) return std::nullopt;
    Rect area = rect->ScreenRect();
    if (const std::optional<Rect> clip = RectMask::ClipFor(t)) {
        if (!clip->Overlaps(area)) return std::nullopt;
        area = clip->Intersection(area);
    }
    if (area.width <= 0.0f || area.height <= 0.0f) return std::nullopt;
    return area;
}

bool IsLiveButton(const Transform* t) {
    std::vector<Button*> buttons;
    t->gameObject()->GetComponents<Button>(buttons);
    for (const Button* button : buttons) {
        if (button->isActiveAndEnabled()) return true;
    }
    return false;
}

// Whether t is the button's own object or lies below it.
bool UnderButton(const Transform* t, const Transform* button) {
    return t == button || t->IsChildOf(button);
}

// One element per object, though an object may carry more than one graphic.
void CollectFrom(const Canvas& canvas, std::set<const Transform*>& seen,
                 std::vector<Element>& out) {
    std::vector<Graphic*> graphics;
    canvas.CollectGraphics(graphics);
    for (const Graphic* graphic : graphics) {
        const Transform* t = graphic->transform();
        if (!graphic->gameObject()->activeInHierarchy()) continue;
        // A button takes the press through any graphic that takes hits, seen or not.
        const bool button = graphic->raycastTarget() && IsLiveButton(t);
        const bool label = IsReadable(*graphic);
        if ((!button && !label) || !seen.insert(t).second) continue;
        if (const std::optional<Rect> area = VisiblePart(t)) {
            out.push_back({PathOf(t), *area, button, t});
        }
    }
}

void CheckBounds(const Element& e, const Rect& screen, float banner,
                 std::vector<std::string>& out) {
    const Rect r = Shrunk(e.rect);
    if (r.xMin() < screen.xMin() || r.yMin() < screen.yMin() || r.xMax() > screen.xMax() ||
        r.yMax() > screen.yMax()) {
        out.push_back(e.path + " reaches off the screen");
    }
    if (banner > 0.0f && r.Overlaps(Rect(screen.x, screen.y, screen.width, banner))) {
        out.push_back(e.path + " lies in the banner's strip");
    }
}

bool Inside(const Rect& inner, const Rect& outer) {
    const Rect r = Shrunk(inner);
    return r.xMin() >= outer.xMin() && r.yMin() >= outer.yMin() && r.xMax() <= outer.xMax() &&
           r.yMax() <= outer.yMax();
}

// A label within the button it belongs to stands or falls with that button: it is not
// reported a second time.
bool CoveredByItsButton(const Element& e, const std::vector<Element>& elements) {
    if (e.interactive) return false;
    for (const Element& other : elements) {
        if (other.interactive && UnderButton(e.transform, other.transform) &&
            Inside(e.rect, other.rect)) {
            return true;
        }
    }
    return false;
}

void CheckPair(const Element& a, const Element& b, std::vector<std::string>& out) {
    if (!a.interactive && !b.interactive) return;
    if (!Shrunk(a.rect).Overlaps(Shrunk(b.rect))) return;
    // A label or button inside a button is part of it.
    if (a.interactive && UnderButton(b.transform, a.transform)) return;
    if (b.interactive && UnderButton(a.transform, b.transform)) return;
    out.push_back(a.path + " overlaps " + b.path);
}

}  // namespace

std::vector<Element> VisibleElements() {
    std::vector<Element> elements;
    std::set<const Transform*> seen;
    for (const Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        CollectFrom(*canvas, seen, elements);
    }
    return elements;
}

std::vector<std::string> Problems() {
    const std::vector<Element> elements = VisibleElements();
    const Rect screen(0.0f, 0.0f, static_cast<float>(Screen::width()),
                      static_cast<float>(Screen::height()));
    const float banner = AdsService::BannerHeight(Screen::width(), Screen::height());
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (!CoveredByItsButton(elements[i], elements)) {
            CheckBounds(elements[i], screen, banner, problems);
        }
        for (std::size_t j = i + 1; j < elements.size(); ++j) {
            CheckPair(elements[i], elements[j], problems);
        }
    }
    return problems;
}

std::string Describe(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& line : problems) text += line + "\n";
    return text;
}

}  // namespace InterfaceLayout
