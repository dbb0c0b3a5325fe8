#include "core/Resize.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

void Resize::Start() {
    ResizeDefaultFormat();
}

void Resize::ResizeDefaultFormat() {
    const float height = static_cast<float>(Screen::height());
    const float aspect = height > 0.0f ? static_cast<float>(Screen::width()) / height : 0.0f;
    if (auto* scaler = GetComponent<CanvasScaler>()) {
        scaler->SetReferenceResolution(aspect > 1.0f ? Vector2(720, 360) : Vector2(360, 720));
    }
    if (_CrossPromo) _CrossPromo->SetSizeDelta({423.529419f, 488.235291f});
}
