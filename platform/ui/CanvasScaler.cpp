/*
 * Works out how many screen pixels one canvas unit takes and makes the canvas refit itself when a
 * setting changes. The factor is not stored: Canvas::Refresh asks for it back through scaleFactor,
 * which reads the current screen size each time.
 */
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

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    screenMatchMode_ = mode;
    RefreshCanvas();
}

float CanvasScaler::scaleFactor() const {
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (screenMatchMode_ == ScreenMatchMode::Expand) {
        return ExpandFactorFor(screen, referenceResolution_);
    }
    return ScaleFactorFor(screen, referenceResolution_, kMatchWidthOrHeight);
}

namespace {

bool HasArea(Vector2 size) {
    return size.x > 0.0f && size.y > 0.0f;
}

}  // namespace

float CanvasScaler::ScaleFactorFor(Vector2 screenSize, Vector2 referenceResolution,
                                   float matchWidthOrHeight) {
    if (!HasArea(screenSize) || !HasArea(referenceResolution)) return 1.0f;
    // A 720 by 720 screen against 360 by 720 gives logs 1 and 0: a match of 0 yields 2, and 0.5
    // yields about 1.41.
    const float widthLog = std::log2(screenSize.x / referenceResolution.x);
    const float heightLog = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(Mathf::LerpUnclamped(widthLog, heightLog, matchWidthOrHeight));
}

float CanvasScaler::ExpandFactorFor(Vector2 screenSize, Vector2 referenceResolution) {
    if (!HasArea(screenSize) || !HasArea(referenceResolution)) return 1.0f;
    // The same sizes give the smaller of 2 and 1, so 1.
    return Mathf::Min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
}

void CanvasScaler::OnEnable() {
    RefreshCanvas();
}

void CanvasScaler::OnDisable() {
    RefreshCanvas();
}

void CanvasScaler::RefreshCanvas() {
    // Without a canvas a new setting is only stored; Canvas::OnEnable picks it up later through
    // Refresh.
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->Refresh();
}
