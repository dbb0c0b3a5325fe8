#pragma once

#include <functional>
#include <string>

// How wide the window draws a line of text, for a layout that sets something beside a label
// (a coin before its number). The backend that draws the texts installs its font's measure;
// without one, a width a little over the font's widest digit per character stands in.
class TextMeasure {
public:
    // Width in pixels of the text on one line, pixelSize pixels high.
    using Measurer = std::function<float(const std::string& text, int pixelSize)>;

    // Replaces the measure in use; an empty one brings back the estimate.
    static void Install(Measurer measurer);
    static float Width(const std::string& text, int pixelSize);
};
