/*
 * Draws the frames of seven looping clips from flat shapes written straight into a texture's
 * pixels. Paint wraps the texture in a Canvas and calls the clip's painter, which fills the
 * background and then adds shapes, later ones covering earlier ones. Movement depends on the frame
 * number alone, through Phase and Cycle, so frames can be painted in any order. The sines run over
 * even multiples of pi per clip, which brings them back to their starting value when the loop
 * restarts.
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
    // Only a reference is kept, so the texture must outlive the canvas. The resize comes first
    // because Put computes its offsets for rows of exactly kWidth pixels.
    explicit Canvas(Texture2D& out) : out_(out) { out_.Resize(kWidth, kHeight); }

    void Fill(Rgb c) { Rect(0, 0, kWidth, kHeight, c); }

    // The right and bottom edges are exclusive: a rectangle from (0, 0) to (4, 2) paints columns 0
    // to 3 of rows 0 and 1. Parts outside the picture are cut off.
    void Rect(float x0, float y0, float x1, float y1, Rgb c) {
        for (int y = Clamp(y0, kHeight); y < Clamp(y1, kHeight); ++y)
            for (int x = Clamp(x0, kWidth); x < Clamp(x1, kWidth); ++x) Put(x, y, c);
    }

    void Ellipse(float cx, float cy, float rx, float ry, Rgb c) {
        for (int y = Clamp(cy - ry, kHeight); y < Clamp(cy + ry + 1, kHeight); ++y)
            for (int x = Clamp(cx - rx, kWidth); x < Clamp(cx + rx + 1, kWidth); ++x) {
                // The test uses the pixel's centre, hence the half. A radius of zero makes the
                // quotient infinite or not a number, the comparison fails and nothing is painted.
                const float dx = (x + 0.5f - cx) / rx;
                const float dy = (y + 0.5f - cy) / ry;
                if (dx * dx + dy * dy <= 1.0f) Put(x, y, c);
            }
    }

    void Circle(float cx, float cy, float r, Rgb c) { Ellipse(cx, cy, r, r, c); }

    // A stroke of the given width between two points, with round ends.
    void Line(float x0, float y0, float x1, float y1, float width, Rgb c) {
        // Each pixel in the box around the stroke is painted when its centre lies within half the
        // width of the nearest point of the segment.
        const float half = width / 2.0f;
        const float minX = std::min(x0, x1) - half, maxX = std::max(x0, x1) + half;
        const float minY = std::min(y0, y1) - half, maxY = std::max(y0, y1) + half;
        const float dx = x1 - x0, dy = y1 - y0;
        // The lower bound avoids a division by zero when both ends coincide; the stroke is then a
        // disc.
        const float length2 = std::max(dx * dx + dy * dy, 1e-6f);
        for (int y = Clamp(minY, kHeight); y < Clamp(maxY + 1, kHeight); ++y)
            for (int x = Clamp(minX, kWidth); x < Clamp(maxX + 1, kWidth); ++x) {
                const float px = x + 0.5f - x0, py = y + 0.5f - y0;
                // The position of the pixel along the segment, 0 at the first end and 1 at the
                // second. Clamping makes the ends round: on a line from (0, 0) to (10, 0), a
                // centre 15 along gives 1.5, becomes 1 and is measured from the end point.
                const float t = std::clamp((px * dx + py * dy) / length2, 0.0f, 1.0f);
                const float ex = px - t * dx, ey = py - t * dy;
                if (ex * ex + ey * ey <= half * half) Put(x, y, c);
            }
    }

private:
    static int Clamp(float v, int limit) {
        // The limit itself is a valid result, since callers use this for exclusive ends too. A
        // shape wholly beyond an edge gets equal start and end values, so its loop does not run.
        return std::clamp(static_cast<int>(std::floor(v)), 0, limit);
    }
    void Put(int x, int y, Rgb c) {
        // Four bytes per pixel: column 3 of row 2 starts at (2 * 256 + 3) * 4 = 2060. There is no
        // range check here, so callers must pass clamped coordinates.
        std::uint8_t* p = &out_.pixels()[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        // Colours replace what was there, fully opaque, with no blending.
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
constexpr Rgb kDark{45, 45, 60};

// Phase of the clip from 0 to 1 over its whole length.
float Phase(int frame) {
    // The last frame, 35, gives about 0.97 and not 1, so the clip steps on to frame 0 instead of
    // showing the same picture twice.
    return static_cast<float>(frame) / static_cast<float>(kFrames);
}

// Red-and-white pennants along the top, moving one pennant per loop.
void Bunting(Canvas& c, int frame) {
    // A red and a white pennant together take 32 pixels, so a full shift of 32 ends on the picture
    // it began with.
    const float shift = Phase(frame) * 32.0f;
    c.Line(0, 10, kWidth, 10, 2, kDark);
    // Starts one pair to the left of the picture to fill the gap that the shift opens there.
    for (float x = -32 + shift; x < kWidth; x += 32) {
        for (int i = 0; i < 6; ++i) {
            // Six strips, each two pixels high, narrow from a half width of 8 to 1.5 and form a
            // pennant pointing down.
            const float w = 8.0f - static_cast<float>(i) * 1.3f;
            c.Rect(x + 8 - w, 11 + i * 2.0f, x + 8 + w, 13 + i * 2.0f, kRed);
            c.Rect(x + 24 - w, 11 + i * 2.0f, x + 24 + w, 13 + i * 2.0f, kWhite);
        }
    }
}

// Measured up from the feet: hips at 16, head centre at 40, top of the hair at 48. `stride` is how
// far each foot stands from the middle; its sign only swaps the two legs. The hair comes after the
// head because it covers the top of it.
void Person(Canvas& c, float x, float feetY, float stride, Rgb shirt) {
    c.Line(x, feetY - 16, x - stride, feetY, 4, kDark);
    c.Line(x, feetY - 16, x + stride, feetY, 4, kDark);
    c.Rect(x - 6, feetY - 34, x + 6, feetY - 15, shirt);
    c.Line(x - 5, feetY - 30, x + 9, feetY - 24, 3, kSkin);
    c.Circle(x, feetY - 40, 7, kSkin);
    c.Rect(x - 7, feetY - 48, x + 7, feetY - 43, kHair);
}

constexpr Rgb kPole{120, 72, 32};
constexpr Rgb kRope{200, 170, 110};
constexpr Rgb kCracker{245, 228, 180};
constexpr Rgb kWater{70, 140, 200};
constexpr Rgb kBlue{42, 110, 170};
constexpr Rgb kGreen{46, 139, 87};
constexpr Rgb kGold{242, 194, 48};

// Where a looped movement stands, from 0 to 1, `times` times over the clip.
float Cycle(int frame, int times) {
    // Frame 27 with two cycles gives 0.75 * 2 = 1.5, which is halfway through the second one.
    const float t = Phase(frame) * static_cast<float>(times);
    return t - std::floor(t);
}

// The fill wipes the whole picture, so a painter calls this before drawing anything else.
void Field(Canvas& c, int frame, float groundY) {
    c.Fill(kSky);
    Bunting(c, frame);
    c.Rect(0, groundY, kWidth, kHeight, kGrass);
}

// A climber on the greased pole: up slowly, then a slide back down, twice per loop; the prizes
// swing on the ring at the top.
void PaintPanjatPinang(Canvas& c, int frame) {
    Field(c, frame, 122);
    c.Rect(124, 30, 132, 124, kPole);
    c.Ellipse(128, 30, 30, 5, kRed);
    const float swing = std::sin(Phase(frame) * 4 * kPi) * 3.0f;
    const Rgb prizes[] = {kWhite, kGold, kBlue, kGreen, kRed};
    for (int i = 0; i < 5; ++i) {
        const float x = 104.0f + static_cast<float>(i) * 12.0f;
        c.Line(x, 32, x + swing, 44, 1, kDark);
        c.Rect(x + swing - 4, 44, x + swing + 4, 52, prizes[i]);
    }
    const float t = Cycle(frame, 2);
    // Four fifths of the cycle go up and the last fifth comes down: t = 0.4 and t = 0.9 both give
    // half the height.
    const float climbed = t < 0.8f ? t / 0.8f : 1.0f - (t - 0.8f) / 0.2f;
    // The feet move between y 120 at the bottom and y 74 at the top.
    const float feetY = 120.0f - climbed * 46.0f;
    c.Line(128, feetY - 16, 122, feetY, 4, kDark);
    c.Line(128, feetY - 16, 134, feetY - 4, 4, kDark);
    c.Rect(121, feetY - 34, 135, feetY - 15, kRed);
    c.Line(124, feetY - 32, 126, feetY - 46, 3, kSkin);
    c.Line(132, feetY - 32, 130, feetY - 46, 3, kSkin);
    c.Circle(128, feetY - 40, 7, kSkin);
    c.Rect(121, feetY - 48, 135, feetY - 43, kHair);
    // Friends below cheer, arms up.
    for (const float x : {70.0f, 186.0f}) {
        Person(c, x, 124, 2, x < 128 ? kWhite : kRed);
        // The absolute value turns two swings of the prizes into four lifts of the arm per loop.
        c.Line(x + 6, 92, x + 10, 78 - std::fabs(swing), 3, kSkin);
    }
}

// Two teams lean back on one rope; its red mark sways over the line in the middle.
void PaintTarikTambang(Canvas& c, int frame) {
    Field(c, frame, 110);
    c.Rect(126, 110, 130, kHeight, kWhite);
    // The same offset goes to the mark and to both teams, up to 10 pixels either way, so they move
    // as one. The rope itself is drawn still.
    const float pull = std::sin(Phase(frame) * 2 * kPi) * 10.0f;
    c.Line(16, 96, 240, 96, 4, kRope);
    c.Rect(124 + pull, 92, 132 + pull, 106, kRed);
    for (int i = 0; i < 3; ++i) {
        const float gap = 26.0f * static_cast<float>(i);
        // Adding `i` puts the three pairs out of step; the feet spread between 3 and 5 pixels.
        const float lean = 3.0f + std::fabs(std::sin(Phase(frame) * 4 * kPi + i)) * 2.0f;
        Person(c, 92 - gap + pull, 126, lean, kRed);
        Person(c, 164 + gap + pull, 126, lean, kBlue);
    }
}

// Crackers hang on strings over the contestants, who jump to bite them, hands behind their
// backs.
void PaintMakanKerupuk(Canvas& c, int frame) {
    Field(c, frame, 124);
    c.Line(0, 30, kWidth, 30, 2, kDark);
    for (int i = 0; i < 3; ++i) {
        const float x = 64.0f + 64.0f * static_cast<float>(i);
        const float sway = std::sin(Phase(frame) * 2 * kPi + i * 2.0f) * 4.0f;
        c.Line(x, 30, x + sway, 54, 1, kDark);
        // The radius is zero for half of the loop, and then no bite is drawn.
        const float bitten = std::max(0.0f, std::sin(Phase(frame) * 2 * kPi + i)) * 6.0f;
        c.Circle(x + sway, 62, 10, kCracker);
        // The bite is a disc in the colour of the sky laid over the cracker, so it must come after
        // it and works only while the sky is what lies behind.
        c.Circle(x + sway + 7, 66, bitten, kSky);
        // Cutting off the negative half of the sine keeps the feet on the ground between jumps;
        // there are three jumps per loop, up to 10 pixels high.
        const float jump = std::max(0.0f, std::sin(Phase(frame) * 6 * kPi + i * 1.5f)) * 10.0f;
        const Rgb shirts[] = {kRed, kWhite, kBlue};
        Person(c, x, 124 - jump, 1, shirts[i]);
    }
}

// A walker high on bamboo stilts crosses the field, one pole forward as the other stands.
void PaintEgrang(Canvas& c, int frame) {
    Field(c, frame, 120);
    const float x = 40.0f + Phase(frame) * 176.0f;
    const float step = std::sin(Phase(frame) * 8 * kPi) * 8.0f;
    const float feetY = 84;
    // The poles take `step` with opposite signs: at a step of 8 the left one stands at x + 2 and
    // the right one at x - 2.
    c.Line(x - 6 + step, 44, x - 6 + step, 126, 4, kWood);
    c.Line(x + 6 - step, 44, x + 6 - step, 126, 4, kWood);
    // Footrests, feet and hands repeat the offsets of their pole, which keeps them attached to it;
    // change them together.
    c.Rect(x - 10 + step, feetY, x - 2 + step, feetY + 3, kWood);
    c.Rect(x + 2 - step, feetY, x + 10 - step, feetY + 3, kWood);
    c.Line(x, feetY - 16, x - 5 + step, feetY, 4, kDark);
    c.Line(x, feetY - 16, x + 5 - step, feetY, 4, kDark);
    c.Rect(x - 6, feetY - 34, x + 6, feetY - 15, kRed);
    c.Line(x - 5, feetY - 28, x - 6 + step, 48, 3, kSkin);
    c.Line(x + 5, feetY - 28, x + 6 - step, 48, 3, kSkin);
    c.Circle(x, feetY - 40, 7, kSkin);
    c.Rect(x - 7, feetY - 48, x + 7, feetY - 43, kHair);
    Person(c, 230, 124, 2, kWhite);
}

// Runners carry a marble on a spoon held in the mouth; the marbles wobble as they run.
void PaintLariKelereng(Canvas& c, int frame) {
    Field(c, frame, 100);
    c.Rect(0, 106, kWidth, 136, kRoad);
    for (int lane = 0; lane < 2; ++lane) {
        const float x = std::fmod(30.0f + Phase(frame) * 256.0f + lane * 110.0f, 296.0f) - 20.0f;
        // The second lane is 8 pixels lower and painted later, so its runner passes in front of
        // the first.
        const float feetY = 124.0f + static_cast<float>(lane) * 8.0f;
        const float stride = std::sin(Phase(frame) * 12 * kPi + lane) * 6.0f;
        Person(c, x, feetY, stride, lane == 0 ? kRed : kWhite);
        c.Line(x + 5, feetY - 38, x + 16, feetY - 38, 2, {170, 170, 180});
        const float wobble = std::sin(Phase(frame) * 12 * kPi + lane) * 1.5f;
        // The marble's lower edge rests on the spoon: centre 4 pixels above the handle's middle,
        // radius 3, handle half width 1.
        c.Circle(x + 16 + wobble, feetY - 42, 3, kBlue);
    }
}

// Two dancers hold a balloon between their foreheads and sway together to the music.
void PaintJogetBalon(Canvas& c, int frame) {
    c.Fill({106, 76, 147});
    Bunting(c, frame);
    c.Rect(0, 118, kWidth, kHeight, kWood);
    // Dancers and balloon share `sway` and `bob`, so the balloon stays midway between them at 128,
    // the mean of 110 and 146.
    const float sway = std::sin(Phase(frame) * 4 * kPi) * 12.0f;
    const float bob = std::fabs(std::sin(Phase(frame) * 8 * kPi)) * 3.0f;
    Person(c, 110 + sway, 120 - bob, 3, kRed);
    Person(c, 146 + sway, 120 - bob, -3, kWhite);
    c.Ellipse(128 + sway, 80 - bob, 9, 11, kGold);
    for (int i = 0; i < 3; ++i) {
        // The remainder runs from 0 to 1 three times per loop, so each note climbs from y 60 to 36
        // and starts again, a third of the way apart from the next.
        const float y = 40.0f + std::fmod(Phase(frame) * 3.0f + i / 3.0f, 1.0f) * -24.0f + 20.0f;
        const float x = 40.0f + 80.0f * static_cast<float>(i);
        c.Circle(x, y, 3, kWhite);
        c.Line(x + 2, y, x + 2, y - 10, 1, kWhite);
    }
}

// Eels wriggle in a tub of water while a contestant reaches in after them.
void PaintTangkapBelut(Canvas& c, int frame) {
    Field(c, frame, 110);
    c.Ellipse(128, 104, 70, 20, kWood);
    c.Ellipse(128, 102, 62, 15, kWater);
    for (int i = 0; i < 3; ++i) {
        const float offset = static_cast<float>(i) * 2.1f;
        float lastX = 0, lastY = 0;
        for (int k = 0; k <= 8; ++k) {
            const float u = static_cast<float>(k) / 8.0f;
            // The body spans 0.4 of the 96-pixel swimming range, about 38 pixels, and wraps from
            // the right end of the tub to the left.
            const float x = 80.0f + 96.0f * std::fmod(u * 0.4f + Phase(frame) + i * 0.3f, 1.0f);
            const float y = 96.0f + static_cast<float>(i) * 5.0f +
                            std::sin(u * 4 * kPi + Phase(frame) * 6 * kPi + offset) * 2.5f;
            // Where the body wraps, x falls back; joining those two points would draw a line
            // across the whole tub, so that piece is left out.
            if (k > 0 && x > lastX) c.Line(lastX, lastY, x, y, 3, kDark);
            lastX = x;
            lastY = y;
        }
    }
    const float reach = std::sin(Phase(frame) * 4 * kPi) * 8.0f;
    Person(c, 46, 126, 2, kRed);
    // Drawn after the tub and the eels so that the arm lies over the water; the hand moves between
    // x 76 and 92.
    c.Line(52, 96, 84 + reach, 100, 3, kSkin);
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<ClipInfo>& Clips() {
    static const std::vector<ClipInfo> clips = {
        {Clip::PanjatPinang, "panjatpinang.mp4"}, {Clip::TarikTambang, "tariktambang.mp4"},
        {Clip::MakanKerupuk, "makankerupuk.mp4"}, {Clip::Egrang, "egrang.mp4"},
        {Clip::LariKelereng, "larikelereng.mp4"}, {Clip::JogetBalon, "jogetbalon.mp4"},
        {Clip::TangkapBelut, "tangkapbelut.mp4"},
    };
    return clips;
}

// Each painter begins by filling the whole picture, so one texture can be reused from frame to
// frame without traces of the last.
void Paint(Clip clip, int frame, Texture2D& out) {
    Canvas canvas(out);
    switch (clip) {
        case Clip::PanjatPinang:
            PaintPanjatPinang(canvas, frame);
            break;
        case Clip::TarikTambang:
            PaintTarikTambang(canvas, frame);
            break;
        case Clip::MakanKerupuk:
            PaintMakanKerupuk(canvas, frame);
            break;
        case Clip::Egrang:
            PaintEgrang(canvas, frame);
            break;
        case Clip::LariKelereng:
            PaintLariKelereng(canvas, frame);
            break;
        case Clip::JogetBalon:
            PaintJogetBalon(canvas, frame);
            break;
        case Clip::TangkapBelut:
            PaintTangkapBelut(canvas, frame);
            break;
    }
}

}  // namespace PromoArt
