#pragma once

#include <string>

#include "platform/ui/Graphic.h"

// Where a label's lines sit inside its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A label: its string drawn in its colour, fontSize canvas units high, aligned in its rectangle.
class Text : public Graphic {
public:
    static constexpr int kDefaultFontSize = 14;
    // A label standing in the world (under no canvas) is fontSize hundredths of a world unit
    // high: 48 stands about half a unit tall.
    static constexpr float kWorldUnitsPerFontSize = 0.01f;

    // Black, so a label nobody styled still reads on a plain white image.
    Text() : Graphic(Color::black()) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    int fontSize() const { return fontSize_; }
    // A negative size counts as 0, which draws nothing.
    void SetFontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }

private:
    std::string text_;
    int fontSize_ = kDefaultFontSize;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
};
