/*
 * Lays several labels side by side as one centred line. LateUpdate works out how many screen
 * pixels one unit of the element covers and calls Arrange only when that scale or a label's text
 * has changed since the last time. Arrange first measures all the labels to find the total width,
 * then places them from left to right.
 */
#include "presentation/CentredLine.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasure.h"

namespace {

bool SameTexts(const std::vector<Ref<Text>>& parts, const std::vector<std::string>& texts) {
    if (parts.size() != texts.size()) return false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i] || parts[i]->text() != texts[i]) return false;
    }
    return true;
}

// Width in this element's units of a label's text as the window draws it, with a pixel to
// spare each side so its box never breaks it onto a second line.
float WidthOf(const Text& text, float scale) {
    // Measured at the size in screen pixels, then brought back to units: font size 20 at scale 1.5
    // is measured at 30 pixels, and a width of 88 becomes (88 + 2) / 1.5 = 60 units.
    const int pixels = static_cast<int>(std::lround(static_cast<float>(text.fontSize()) * scale));
    return (TextMeasure::Width(text.text(), pixels) + 2.0f) / scale;
}

}  // namespace

void CentredLine::LateUpdate() {
    auto* line = gameObject()->GetComponent<RectTransform>();
    if (!line) return;
    const float local = line->rect().height;
    // An element without height gives no ratio, so one pixel per unit is assumed.
    const float scale = local > 0.0f ? line->ScreenRect().height / local : 1.0f;
    if (scale <= 0.0f) return;
    if (scale == arrangedScale_ && SameTexts(Parts, arrangedTexts_)) return;
    Arrange(scale);
}

void CentredLine::Arrange(float scale) {
    arrangedScale_ = scale;
    arrangedTexts_.clear();
    std::vector<float> widths;
    float total = 0.0f;
    for (const Ref<Text>& part : Parts) {
        arrangedTexts_.push_back(part ? part->text() : std::string());
        const float width = part ? WidthOf(*part, scale) : 0.0f;
        const float space = part ? static_cast<float>(part->fontSize()) * kSpace : 0.0f;
        widths.push_back(width);
        // A space goes before each label but the first. Widths 60 and 34 at font size 20 total 60
        // + 6 + 34 = 100.
        total += width + (widths.size() > 1 ? space : 0.0f);
    }
    // With that total of 100 the first label starts at -50 and the second at -50 + 60 + 6 = 16,
    // ending at 50. The spaces added here must match those in the total, or the line drifts off
    // centre.
    float x = -total * 0.5f;
    for (std::size_t i = 0; i < Parts.size(); ++i) {
        if (!Parts[i]) continue;
        if (i > 0) x += static_cast<float>(Parts[i]->fontSize()) * kSpace;
        auto* rect = Parts[i]->gameObject()->GetComponent<RectTransform>();
        rect->SetAnchors(Vector2(0.5f, 0.0f), Vector2(0.5f, 1.0f));
        // Anchored at the element's centre with its pivot on the left edge, a label's x is where
        // its text begins.
        rect->SetPivot(Vector2(0.0f, 0.5f));
        rect->SetSizeDelta(Vector2(widths[i], 0.0f));
        rect->SetAnchoredPosition(Vector2(x, 0.0f));
        Parts[i]->SetAlignment(TextAnchor::MiddleLeft);
        x += widths[i];
    }
}
