#include "tests/support/Contrast.h"

#include <algorithm>
#include <cmath>

namespace Contrast {

namespace {

float Linear(float channel) {
    const float c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float RatioOfLuminances(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

}  // namespace

float RequiredRatio(int fontSize) {
    return fontSize >= kLargeFontSize ? kLargeRatio : kBodyRatio;
}

float RelativeLuminance(const Color& c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float Ratio(const Color& a, const Color& b) {
    return RatioOfLuminances(RelativeLuminance(a), RelativeLuminance(b));
}

Color Over(const Color& top, const Color& below) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return Color(top.r * a + below.r * (1.0f - a), top.g * a + below.g * (1.0f - a),
                 top.b * a + below.b * (1.0f - a), a + below.a * (1.0f - a));
}

float WorstRatio(const Color& text, const Backdrop& backdrop) {
    const float low = RelativeLuminance(backdrop.overBlack);
    const float high = RelativeLuminance(backdrop.overWhite);
    // A faint text shows the backdrop through itself: at each end it is its colour over that end.
    const float textOnLow = RelativeLuminance(Over(text, backdrop.overBlack));
    const float textOnHigh = RelativeLuminance(Over(text, backdrop.overWhite));
    // Between the two ends lies a world of the text's own shade.
    const bool worldCouldMatch = (textOnLow - low) * (textOnHigh - high) < 0.0f;
    if (worldCouldMatch) return 1.0f;
    return std::min(RatioOfLuminances(textOnLow, low), RatioOfLuminances(textOnHigh, high));
}

}  // namespace Contrast
