/*
 * Draws the frames of four looping clips with a small software rasteriser. Paint wraps the
 * caller's texture in a Canvas, which sizes it, and hands it to the painter of the chosen clip.
 * Each painter fills the whole picture and then draws from back to front, since a shape simply
 * overwrites the pixels beneath it. Movement comes from Phase alone and nothing is kept between
 * frames, so frames can be painted in any order.
 */
#include "tools/promo/PromoArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/ui/Texture2D.h"

namespace PromoArt {
namespace {

constexpr float kPi = 3.14159265f;

struct Rgb {
    std::uint8_t r, g, b;
};

// A canvas with y growing downward, as the pixels are stored.
class Canvas {
public:
    explicit Canvas(Texture2D& out) : out_(out) { out_.Resize(kWidth, kHeight); }

    void Fill(Rgb c) { Rect(0, 0, kWidth, kHeight, c); }

    // The upper bounds are exclusive: x from 60 to 196 paints columns 60 to 195. Parts outside the
    // picture are cut off, and a reversed or wholly outside rectangle paints nothing.
    void Rect(float x0, float y0, float x1, float y1, Rgb c) {
        for (int y = Clamp(y0, kHeight); y < Clamp(y1, kHeight); ++y)
            for (int x = Clamp(x0, kWidth); x < Clamp(x1, kWidth); ++x) Put(x, y, c);
    }

    // Tests pixel centres against the ellipse equation; both radii must be above zero. The extra 1
    // on the upper bounds keeps a partly covered last row or column in the search, and the test
    // then rejects what lies outside.
    void Ellipse(float cx, float cy, float rx, float ry, Rgb c) {
        for (int y = Clamp(cy - ry, kHeight); y < Clamp(cy + ry + 1, kHeight); ++y)
            for (int x = Clamp(cx - rx, kWidth); x < Clamp(cx + rx + 1, kWidth); ++x) {
                const float dx = (x + 0.5f - cx) / rx;
                const float dy = (y + 0.5f - cy) / ry;
                if (dx * dx + dy * dy <= 1.0f) Put(x, y, c);
            }
    }

    void Circle(float cx, float cy, float r, Rgb c) { Ellipse(cx, cy, r, r, c); }

    // A stroke of the given width between two points, with round ends.
    void Line(float x0, float y0, float x1, float y1, float width, Rgb c) {
        const float half = width / 2.0f;
        const float minX = std::min(x0, x1) - half, maxX = std::max(x0, x1) + half;
        const float minY = std::min(y0, y1) - half, maxY = std::max(y0, y1) + half;
        const float dx = x1 - x0, dy = y1 - y0;
        // The floor avoids dividing by zero when both ends coincide; the stroke then becomes a
        // round dot.
        const float length2 = std::max(dx * dx + dy * dy, 1e-6f);
        for (int y = Clamp(minY, kHeight); y < Clamp(maxY + 1, kHeight); ++y)
            for (int x = Clamp(minX, kWidth); x < Clamp(maxX + 1, kWidth); ++x) {
                const float px = x + 0.5f - x0, py = y + 0.5f - y0;
                // t is how far along the segment the nearest point lies. Clamping it to 0..1 makes
                // pixels beyond an end measure their distance to that end point, which rounds the
                // stroke.
                const float t = std::clamp((px * dx + py * dy) / length2, 0.0f, 1.0f);
                const float ex = px - t * dx, ey = py - t * dy;
                if (ex * ex + ey * ey <= half * half) Put(x, y, c);
            }
    }

private:
    // The limit itself is a valid result, because callers use it as an exclusive loop bound.
    static int Clamp(float v, int limit) {
        return std::clamp(static_cast<int>(std::floor(v)), 0, limit);
    }
    // Writes four bytes per pixel with no bounds test, so x and y must come from loops over
    // clamped ranges.
    void Put(int x, int y, Rgb c) {
        std::uint8_t* p = &out_.pixels()[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = 255;
    }
    Texture2D& out_;
};

constexpr Rgb kSky{135, 206, 235};
constexpr Rgb kGrass{106, 168, 79};
constexpr Rgb kRoad{214, 190, 150};
constexpr Rgb kRed{200, 16, 46};
constexpr Rgb kWhite{250, 250, 250};
constexpr Rgb kSkin{224, 172, 105};
constexpr Rgb kHair{40, 30, 25};
constexpr Rgb kWood{141, 85, 36};
constexpr Rgb kSack{181, 137, 84};
constexpr Rgb kDark{45, 45, 60};

// Phase of the clip from 0 to 1 over its whole length.
float Phase(int frame) {
    // Never reaches 1 within the clip: the last frame, 35, gives 35/36, and the step back to frame
    // 0 is as large as any other.
    return static_cast<float>(frame) / static_cast<float>(kFrames);
}

// Red-and-white pennants along the top, moving one pennant per loop.
void Bunting(Canvas& c, int frame) {
    // A red and white pair is 32 pixels wide, so a shift of 32 over the loop lands the pattern on
    // itself.
    const float shift = Phase(frame) * 32.0f;
    c.Line(0, 10, kWidth, 10, 2, kDark);
    // Starts one pair to the left of the picture, so no gap opens at the edge as the shift grows.
    for (float x = -32 + shift; x < kWidth; x += 32) {
        for (int i = 0; i < 6; ++i) {
            // Six slabs, each two pixels high, narrow from a half-width of 8 to 1.5 and form a
            // pennant pointing down.
            const float w = 8.0f - static_cast<float>(i) * 1.3f;
            c.Rect(x + 8 - w, 11 + i * 2.0f, x + 8 + w, 13 + i * 2.0f, kRed);
            c.Rect(x + 24 - w, 11 + i * 2.0f, x + 24 + w, 13 + i * 2.0f, kWhite);
        }
    }
}

// Everything is measured upward from feetY, with the hair's top 48 pixels above it. A negative
// stride swaps the legs, so a sine passed in makes the figure walk.
void Person(Canvas& c, float x, float feetY, float stride, Rgb shirt) {
    c.Line(x, feetY - 16, x - stride, feetY, 4, kDark);
    c.Line(x, feetY - 16, x + stride, feetY, 4, kDark);
    c.Rect(x - 6, feetY - 34, x + 6, feetY - 15, shirt);
    c.Line(x - 5, feetY - 30, x + 9, feetY - 24, 3, kSkin);
    c.Circle(x, feetY - 40, 7, kSkin);
    c.Rect(x - 7, feetY - 48, x + 7, feetY - 43, kHair);
}

void PaintBakiak(Canvas& c, int frame) {
    c.Fill(kSky);
    Bunting(c, frame);
    c.Rect(0, 96, kWidth, kHeight, kGrass);
    c.Rect(0, 104, kWidth, 136, kRoad);
    const float p = Phase(frame);
    // The dashes move left by 192 pixels per loop, three spacings of 64. fmod keeps the sign of
    // its first argument, so the first dash starts between -64 and 0: at frame 9 it is at -48 and
    // the next at 16.
    for (float x = -64 + std::fmod(-p * 192.0f, 64.0f) + 64; x < kWidth; x += 64)
        c.Rect(x, 118, x + 24, 121, kWhite);
    // Four people on one pair of long clogs, stepping together.
    const float step = std::sin(p * 6 * kPi);
    // The sine makes three full cycles per loop. Its positive half raises the first clog by up to
    // 4 pixels and its negative half the second, so the two are never up together.
    const float lift = std::max(0.0f, step) * 4.0f;
    for (int foot = 0; foot < 2; ++foot) {
        const float y = 124 - (foot == 0 ? lift : std::max(0.0f, -step) * 4.0f) + foot * 4;
        c.Rect(60, y, 196, y + 5, kWood);
    }
    const Rgb shirts[] = {kRed, kWhite, kRed, kWhite};
    for (int i = 0; i < 4; ++i) Person(c, 80.0f + i * 32.0f, 122 - lift, 3 * step, shirts[i]);
}

// The body is measured from the raised bottom, but the shadow stays on the ground and shrinks with
// height: at a hop of 22 its half-width falls from 12 to 7.6.
void Racer(Canvas& c, float x, float hop, Rgb shirt) {
    const float ground = 122;
    const float bottom = ground - hop;
    c.Ellipse(x, bottom - 14, 13, 16, kSack);
    c.Line(x - 10, bottom - 28, x + 10, bottom - 28, 3, kWood);
    c.Rect(x - 7, bottom - 44, x + 7, bottom - 28, shirt);
    c.Circle(x, bottom - 50, 7, kSkin);
    c.Rect(x - 7, bottom - 58, x + 7, bottom - 53, kHair);
    c.Ellipse(x, ground + 2, 12.0f - hop * 0.2f, 3, {90, 140, 60});
}

void PaintBalapKarung(Canvas& c, int frame) {
    c.Fill(kSky);
    Bunting(c, frame);
    c.Rect(0, 100, kWidth, kHeight, kGrass);
    c.Rect(0, 108, kWidth, 134, kRoad);
    // The finish line: a checked band.
    for (int i = 0; i < 6; ++i)
        c.Rect(216, 108 + i * 4.3f, 224, 112 + i * 4.3f, i % 2 ? kDark : kWhite);
    c.Line(226, 60, 226, 110, 3, kDark);
    c.Rect(227, 60, 247, 72, kRed);
    c.Rect(227, 72, 247, 84, kWhite);
    const float p = Phase(frame);
    // The absolute value turns two sine cycles into four hops per loop, each up to 22 pixels high.
    // The 1.2 offset below keeps the racers out of step.
    const float a = std::fabs(std::sin(p * 4 * kPi)) * 22.0f;
    const float b = std::fabs(std::sin(p * 4 * kPi + 1.2f)) * 22.0f;
    Racer(c, 70 + std::sin(p * 2 * kPi) * 10, a, kRed);
    Racer(c, 140 + std::sin(p * 2 * kPi + 2.0f) * 10, b, {42, 157, 143});
}

void PaintPakuBotol(Canvas& c, int frame) {
    c.Fill({255, 243, 224});
    Bunting(c, frame);
    c.Rect(0, 120, kWidth, kHeight, kWood);
    // The bottle, its neck under the pivot.
    const Rgb glass{46, 139, 87};
    c.Rect(112, 76, 144, 122, glass);
    c.Ellipse(128, 76, 16, 8, glass);
    c.Rect(123, 56, 133, 74, glass);
    c.Rect(121, 52, 135, 57, {30, 100, 60});
    c.Rect(118, 84, 138, 100, kWhite);
    // The nail on its rope swings over the bottle.
    const float angle = std::sin(Phase(frame) * 2 * kPi) * 0.5f;
    const float pivotX = 128, pivotY = 14, rope = 22;
    // The angle is measured from straight down and y grows downward, hence sine for x and cosine
    // for y. At angle 0 the rope ends at (128, 36).
    const float endX = pivotX + std::sin(angle) * rope, endY = pivotY + std::cos(angle) * rope;
    c.Line(pivotX, pivotY, endX, endY, 2, kDark);
    // Using the same angle keeps the nail in line with the rope; at rest its tip is at (128, 56),
    // level with the bottle's rim.
    const float nailX = endX + std::sin(angle) * 20, nailY = endY + std::cos(angle) * 20;
    c.Line(endX, endY, nailX, nailY, 4, {150, 150, 160});
    c.Line(endX - 6, endY, endX + 6, endY, 4, {110, 110, 120});
    // The contestant holds the rope's end on a stick over the bottle.
    c.Line(40, 30, pivotX, pivotY, 4, kWood);
    Person(c, 34, 120, 3, kRed);
}

void PaintTebakKata(Canvas& c, int frame) {
    c.Fill({106, 76, 147});
    Bunting(c, frame);
    // The question card, with lines of text suggested by bars.
    c.Rect(28, 22, 228, 60, kWhite);
    c.Rect(40, 32, 200, 37, {180, 180, 190});
    c.Rect(40, 44, 160, 49, {180, 180, 190});
    // The time bar runs down once per loop.
    const float p = Phase(frame);
    c.Rect(28, 64, 228, 70, {70, 50, 100});
    // The right edge goes from 228 at frame 0 to 128 at frame 18, then jumps back to full when the
    // clip restarts.
    c.Rect(28, 64, 28 + 200 * (1 - p), 70, {255, 183, 3});
    // Four answers; the chosen one lights up green in the second half.
    const int chosen = 2;
    // The index fills a grid of two columns row by row, so answer 2 is the lower left one. It
    // lights from frame 19, as frame 18 gives exactly 0.5.
    for (int i = 0; i < 4; ++i) {
        const float x = i % 2 ? 132.0f : 28.0f;
        const float y = i < 2 ? 78.0f : 108.0f;
        const bool lit = i == chosen && p > 0.5f;
        c.Rect(x, y, x + 96, y + 24, lit ? Rgb{56, 176, 0} : kWhite);
        c.Rect(x + 10, y + 10, x + 60, y + 14, lit ? kWhite : Rgb{180, 180, 190});
    }
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const std::vector<ClipInfo>& Clips() {
    static const std::vector<ClipInfo> clips = {
        {Clip::Bakiak, "bakiak.mp4"},
        {Clip::BalapKarung, "balapkarung.mp4"},
        {Clip::PakuBotol, "pakubotol.mp4"},
        {Clip::TebakKata, "tebakkata.mp4"},
    };
    return clips;
}

void Paint(Clip clip, int frame, Texture2D& out) {
    Canvas canvas(out);
    switch (clip) {
        case Clip::Bakiak:
            PaintBakiak(canvas, frame);
            break;
        case Clip::BalapKarung:
            PaintBalapKarung(canvas, frame);
            break;
        case Clip::PakuBotol:
            PaintPakuBotol(canvas, frame);
            break;
        case Clip::TebakKata:
            PaintTebakKata(canvas, frame);
            break;
    }
}

}  // namespace PromoArt
