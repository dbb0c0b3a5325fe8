#pragma once

#include "platform/engine/Color.h"

// How well a text reads against what lies behind it, by the usual measure of screen legibility:
// the ratio of the lighter colour's relative luminance plus 0.05 to the darker one's, from 1
// (the same) to 21 (black on white). Channels count as the window writes them, in sRGB.
namespace Contrast {

// Body text must reach this; text this large or larger (in canvas units) the lower one.
inline constexpr float kBodyRatio = 4.5f;
inline constexpr float kLargeRatio = 3.0f;
inline constexpr int kLargeFontSize = 24;

float RequiredRatio(int fontSize);
float RelativeLuminance(const Color& c);
float Ratio(const Color& a, const Color& b);
// A colour laid over another by its alpha; the result is opaque when below is.
Color Over(const Color& top, const Color& below);

// What lies behind a point of a text: known colours composited in draw order over an unknown
// world (any colour from black to white), kept as the two ends that range makes.
struct Backdrop {
    Color overBlack = Color::black();
    Color overWhite = Color::white();

    void Cover(const Color& c) {
        overBlack = Over(c, overBlack);
        overWhite = Over(c, overWhite);
    }
};

// The worst ratio a text of this colour reaches over any world the backdrop could show: 1 when
// the text's own luminance lies within the backdrop's range.
float WorstRatio(const Color& text, const Backdrop& backdrop);

}  // namespace Contrast
