#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

// Scales the canvas on its object so that a layout made for the reference resolution fits the
// screen. Matching width or height, the scale factor is screen width over reference width
// (matchWidthOrHeight 0), screen height over reference height (1), or a blend of the two taken
// in log space, so that halfway between a factor of 2 and a factor of 1 lies the square root of
// 2 and a screen twice as wide and one as high meet in the middle. Expanding, it is the smaller
// of the two ratios, so the canvas is at least the reference resolution both ways and a layout
// made for the reference never leaves the screen, whatever its shape.
class CanvasScaler : public Component {
public:
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    static constexpr Vector2 kDefaultReferenceResolution = Vector2(360.0f, 720.0f);

    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution);
    void SetScreenMatchMode(ScreenMatchMode mode);

    // For the current screen.
    float scaleFactor() const;
    // A screen or reference without area (a minimised window) keeps the factor at 1.
    static float ScaleFactorFor(Vector2 screenSize, Vector2 referenceResolution,
                                float matchWidthOrHeight);
    static float ExpandFactorFor(Vector2 screenSize, Vector2 referenceResolution);

    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshCanvas();

    Vector2 referenceResolution_ = kDefaultReferenceResolution;
    // Matching, the canvas follows the screen's width.
    static constexpr float kMatchWidthOrHeight = 0.0f;
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
};
