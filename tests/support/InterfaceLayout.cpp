#include "tests/support/InterfaceLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>

#include "platform/backend/LabelMetrics.h"
#include "platform/backend/gl/UiGeometry.h"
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

std::optional<Rect> Clipped(const Transform* t, Rect area) {
    if (const std::optional<Rect> clip = RectMask::ClipFor(t)) {
        if (!clip->Overlaps(area)) return std::nullopt;
        area = clip->Intersection(area);
    }
    if (area.width <= 0.0f || area.height <= 0.0f) return std::nullopt;
    return area;
}

LabelMetrics& Metrics() {
    static LabelMetrics metrics;
    return metrics;
}

// Where the window draws a label's text in its box: the font as many pixels high as the
// canvas scales the label's size, its lines broken at the box's width, placed by its alignment.
// Without the font the box stands in, and the text counts as not fitting.
void MeasureText(const Text& text, const RectTransform& rect, Element& element) {
    const Rect box = rect.ScreenRect();
    const Rect local = rect.rect();
    const float scale = local.height > 0.0f ? box.height / local.height : 1.0f;
    const int pixels = static_cast<int>(std::lround(static_cast<float>(text.fontSize()) * scale));
    const std::optional<Vector2> size =
        Metrics().Measure(text.text(), pixels, static_cast<int>(box.width));
    if (!size) {
        element.fits = false;
        return;
    }
    element.fits = size->x <= box.width + 1.0f && size->y <= box.height + 1.0f;
    const std::optional<Rect> ink =
        Clipped(rect.transform(), UiGeometry::PlaceLabel(box, *size, text.alignment()));
    element.ink = ink ? *ink : Rect();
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

bool Inside(const Rect& inner, const Rect& outer) {
    const Rect r = Shrunk(inner);
    return r.xMin() >= outer.xMin() && r.yMin() >= outer.yMin() && r.xMax() <= outer.xMax() &&
           r.yMax() <= outer.yMax();
}

// A backdrop drawn over the whole screen that takes every press: what was drawn before it lies
// behind a panel the player must deal with first, out of reach and dimmed.
bool IsModalBackdrop(const Graphic& graphic, const Rect& screen) {
    if (!graphic.raycastTarget() || graphic.color().a <= 0.0f) return false;
    if (dynamic_cast<const Text*>(&graphic)) return false;
    const auto* rect = graphic.gameObject()->GetComponent<RectTransform>();
    return rect && Inside(screen, rect->ScreenRect());
}

// One element per object, though an object may carry more than one graphic.
void CollectFrom(const Canvas& canvas, const Rect& screen, std::set<const Transform*>& seen,
                 std::vector<Element>& out) {
    std::vector<Graphic*> graphics;
    canvas.CollectGraphics(graphics);
    for (const Graphic* graphic : graphics) {
        const Transform* t = graphic->transform();
        if (!graphic->gameObject()->activeInHierarchy()) continue;
        if (IsModalBackdrop(*graphic, screen)) {
            out.clear();
            continue;
        }
        // A button takes the press through any graphic that takes hits, seen or not.
        const bool button = graphic->raycastTarget() && IsLiveButton(t);
        const bool label = IsReadable(*graphic);
        if ((!button && !label) || !seen.insert(t).second) continue;
        const auto* rect = t->gameObject()->GetComponent<RectTransform>();
        if (!rect) continue;
        const std::optional<Rect> area = Clipped(t, rect->ScreenRect());
        if (!area) continue;
        Element element{PathOf(t), *area, button, t, *area};
        const auto* text = dynamic_cast<const Text*>(graphic);
        if (!button && text) MeasureText(*text, *rect, element);
        out.push_back(std::move(element));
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
    if (!a.interactive && !b.interactive) {
        const bool bothDrawn = a.ink.width > 0.0f && b.ink.width > 0.0f;
        if (bothDrawn && Shrunk(a.ink).Overlaps(Shrunk(b.ink))) {
            out.push_back(a.path + " overlaps " + b.path);
        }
        return;
    }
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
    const Rect screen(0.0f, 0.0f, static_cast<float>(Screen::width()),
                      static_cast<float>(Screen::height()));
    for (const Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        CollectFrom(*canvas, screen, seen, elements);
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
        if (!elements[i].fits) problems.push_back(elements[i].path + " does not fit its text");
        for (std::size_t j = i + 1; j < elements.size(); ++j) {
            CheckPair(elements[i], elements[j], problems);
        }
    }
    CheckContrast(elements, problems);
    return problems;
}

std::string Describe(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& line : problems) text += line + "\n";
    return text;
}

std::string Name(const ScreenSize& size) {
    return std::to_string(size.width) + " x " + std::to_string(size.height);
}

void ExpectClear(const std::string& state) {
    const std::vector<std::string> problems = Problems();
    EXPECT_TRUE(problems.empty()) << state << " on " << Screen::width() << " x " << Screen::height()
                                  << ":\n"
                                  << Describe(problems);
}

}  // namespace InterfaceLayout
