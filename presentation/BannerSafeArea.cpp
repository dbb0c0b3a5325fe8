/*
 * Stretches its element over the parent and pulls the bottom edge up by the banner's height. Awake
 * sets the anchors and pivot that Fit's numbers rely on; Fit runs again each Update and writes
 * only values that changed.
 */
#include "presentation/BannerSafeArea.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/services/Ads.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

float BannerSafeArea::StripHeight() const {
    const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const float pixels = AdsService::BannerHeight(Screen::width(), Screen::height());
    return scale > 0.0f ? pixels / scale : pixels;
}

void BannerSafeArea::Awake() {
    RectTransform* rect = RectTransform::Require(*gameObject());
    rect->SetAnchors(Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f));
    rect->SetPivot(Vector2(0.5f, 0.5f));
    Fit();
}

void BannerSafeArea::Fit() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const float strip = StripHeight();
    // A strip of 50 takes 50 off the height and lifts the centre by 25, so the top edge stays put.
    const Vector2 size(0.0f, -strip);
    const Vector2 at(0.0f, strip * 0.5f);
    if (rect->sizeDelta() != size) rect->SetSizeDelta(size);
    if (rect->anchoredPosition() != at) rect->SetAnchoredPosition(at);
}
