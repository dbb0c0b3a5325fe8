#include "platform/ui/TextMeasure.h"

#include <utility>

namespace {

// A little over the width of a digit of the interface's font, in font heights.
constexpr float kEstimatedCharacterWidth = 0.65f;

TextMeasure::Measurer& Installed() {
    static TextMeasure::Measurer measurer;
    return measurer;
}

// Characters, not bytes: a continuation byte of UTF-8 starts no character.
float EstimatedWidth(const std::string& text, int pixelSize) {
    int characters = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++characters;
    }
    return static_cast<float>(characters) * static_cast<float>(pixelSize) *
           kEstimatedCharacterWidth;
}

}  // namespace

void TextMeasure::Install(Measurer measurer) {
    Installed() = std::move(measurer);
}

float TextMeasure::Width(const std::string& text, int pixelSize) {
    if (text.empty() || pixelSize <= 0) return 0.0f;
    if (Installed()) return Installed()(text, pixelSize);
    return EstimatedWidth(text, pixelSize);
}
