#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    referenceResolution_ = resolution;
    RefreshCanvas();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight_ = Mathf::Clamp01(match);
    RefreshCanvas();
}

float CanvasScaler::scaleFactor() const {
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return ScaleFactorFor(screen, referenceResolution_, matchWidthOrHeight_);
}

float CanvasScaler::ScaleFactorFor(Vector2 screenSize, Vector2 referenceResolution,
                                   float matchWidthOrHeight) {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    const float widthLog = std::log2(screenSize.x / referenceResolution.x);
    const float heightLog = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(Mathf::LerpUnclamped(widthLog, heightLog, matchWidthOrHeight));
}

void CanvasScaler::OnEnable() {
    RefreshCanvas();
}

void CanvasScaler::OnDisable() {
    RefreshCanvas();
}

void CanvasScaler::RefreshCanvas() {
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->Refresh();
}
