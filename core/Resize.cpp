/*
 * Measures the screen at Start and sets the canvas's reference resolution to match. A later change
 * of shape takes effect only when ResizeDefaultFormat is called again.
 */
#include "core/Resize.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

void Resize::Start() {
    ResizeDefaultFormat();
}

bool Resize::IsLandscape(int screenWidth, int screenHeight) {
    const float height = static_cast<float>(screenHeight);
    // A height of zero or less counts as aspect 0, hence portrait, which avoids the division. A
    // 1280 x 720 screen gives about 1.78, landscape.
    const float aspect = height > 0.0f ? static_cast<float>(screenWidth) / height : 0.0f;
    return aspect > 1.0f;
}

Vector2 Resize::ReferenceFor(int screenWidth, int screenHeight) {
    return IsLandscape(screenWidth, screenHeight) ? kLandscapeReference : kPortraitReference;
}

void Resize::ResizeDefaultFormat() {
    if (auto* scaler = GetComponent<CanvasScaler>()) {
        scaler->SetReferenceResolution(ReferenceFor(Screen::width(), Screen::height()));
    }
    if (_CrossPromo) _CrossPromo->SetSizeDelta({423.529419f, 488.235291f});
}
