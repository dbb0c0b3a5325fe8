#include "presentation/Toast.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Graphic.h"

void Toast::Show() {
    if (gameObject()->activeSelf()) {
        shownFor_ = 0.0f;
        ApplyOpacity();
    } else {
        gameObject()->SetActive(true);
    }
}

float Toast::Opacity() const {
    if (shownFor_ <= HoldSeconds) return 1.0f;
    if (FadeSeconds <= 0.0f) return 0.0f;
    return std::clamp(1.0f - (shownFor_ - HoldSeconds) / FadeSeconds, 0.0f, 1.0f);
}

void Toast::OnEnable() {
    // Each graphic's own alpha is what the message fades from, taken once.
    if (graphics_.empty()) {
        for (Graphic* graphic : gameObject()->GetComponentsInChildren<Graphic>(true)) {
            graphic->SetRaycastTarget(false);
            graphics_.push_back({graphic, graphic->color().a});
        }
    }
    shownFor_ = 0.0f;
    ApplyOpacity();
}

// Unscaled time: the message fades on the clock the player reads it by, whatever game time does.
void Toast::Update() {
    shownFor_ += Time::unscaledDeltaTime();
    ApplyOpacity();
    if (shownFor_ >= HoldSeconds + FadeSeconds) gameObject()->SetActive(false);
}

void Toast::ApplyOpacity() {
    const float opacity = Opacity();
    for (const Faded& faded : graphics_) {
        if (!faded.graphic) continue;
        Color color = faded.graphic->color();
        color.a = faded.alpha * opacity;
        faded.graphic->SetColor(color);
    }
}
