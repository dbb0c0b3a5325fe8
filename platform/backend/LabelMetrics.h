#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/engine/Vector2.h"

struct _TTF_Font;

// The size of a label as the window draws it: the same font, pixel size and line breaking, so
// a check can tell whether a text fits its box before any player sees it cut.
class LabelMetrics {
public:
    LabelMetrics();
    ~LabelMetrics();
    LabelMetrics(const LabelMetrics&) = delete;
    LabelMetrics& operator=(const LabelMetrics&) = delete;

    // Width and height in pixels of the text drawn pixelSize high with its lines broken
    // wherever they would pass wrapWidth pixels; nullopt when it cannot be drawn (no font).
    std::optional<Vector2> Measure(const std::string& text, int pixelSize, int wrapWidth);

    // Makes the interface's layouts measure their texts with this font (TextMeasure), once
    // for the process; every backend does it as it starts.
    static void InstallAsTextMeasure();

private:
    _TTF_Font* Font(int pixelSize);

    std::map<int, _TTF_Font*> fonts_;
    bool ready_ = false;
};
