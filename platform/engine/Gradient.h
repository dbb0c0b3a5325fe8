#pragma once

#include <vector>

#include "platform/engine/Color.h"

struct GradientColorKey {
    Color color;
    float time = 0.0f;  // [0, 1]
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;  // [0, 1]
};

// A colour ramp over [0, 1]: colour and alpha each blend linearly between their own keys and
// hold the first or last key beyond the ends. With no colour keys the colour is white, with
// no alpha keys the alpha is 1.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    // Keys may come in any order; they are kept sorted by time.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

    Color Evaluate(float t) const;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};
