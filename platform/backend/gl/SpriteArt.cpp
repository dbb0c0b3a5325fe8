/*
 * Paints the built-in sprites in code. A name is reduced to a plain key, PictureFor picks a
 * picture from the words found in it, and Paint runs that picture's routine on a fresh Painter.
 * Each routine fills shapes back to front, later ones covering earlier ones. A shape is a function
 * giving the signed distance to its edge, negative inside; min of two distances joins shapes, max
 * keeps their overlap. Nothing drawn is kept between calls, so the same name, size and palette
 * give the same pixels.
 */
#include "platform/backend/gl/SpriteArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// Keeps letters and digits only, in lower case, so "Sound_Off 1" and "soundoff1" are the same key.
// The casts matter: the character functions are undefined for negative char values.
std::string Normalized(std::string_view name) {
    std::string key;
    for (char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    return key;
}

bool Has(const std::string& key, std::string_view part) {
    return key.find(part) != std::string::npos;
}

// 1, 2 or 3 from the name's last digit; 1 when it has none.
int Variant(const std::string& key) {
    if (key.empty() || !std::isdigit(static_cast<unsigned char>(key.back()))) return 1;
    // Digits cycle through the three variants: 1, 2, 3, then 4 gives 1 again. Adding 30 keeps the
    // remainder from going negative for 0, which gives 29 % 3 + 1 = 3.
    return (key.back() - '1' + 30) % 3 + 1;
}

// Paints shapes given as signed distances in picture units (the picture spans 0..1 both ways,
// y down), each antialiased over one pixel and laid over what is there.
class Painter {
public:
    // scale_ is the number of pixels in one picture unit along the shorter side: 100 for a 200 x
    // 100 image. A picture that is not square is stretched, as both axes still span 0 to 1.
    Painter(int width, int height)
        : image_(width, height), scale_(static_cast<float>(std::min(width, height))) {}

    // Calls distance once for every pixel of the image, however small the shape, so the cost of a
    // picture grows with its area times its number of fills.
    template <class Distance>
    void Fill(const Color& color, Distance distance) {
        for (int y = 0; y < image_.height; ++y) {
            for (int x = 0; x < image_.width; ++x) {
                // Samples at the pixel's centre, hence the half.
                const Vector2 p((static_cast<float>(x) + 0.5f) / static_cast<float>(image_.width),
                                (static_cast<float>(y) + 0.5f) / static_cast<float>(image_.height));
                // An edge through the pixel's centre covers half of it; half a pixel further in
                // gives 1 and half a pixel out gives 0. At 100 pixels per unit, a distance of
                // -0.002 gives 0.7.
                const float coverage = std::clamp(0.5f - distance(p) * scale_, 0.0f, 1.0f);
                if (coverage > 0.0f) Blend(image_.At(x, y), color, coverage * color.a);
            }
        }
    }

    // Moves the picture out, so the painter must not be used afterwards.
    RgbaImage Take() { return std::move(image_); }

private:
    // Lays the colour over a pixel whose stored colour is not multiplied by its alpha, which is
    // why the mix is divided by the resulting alpha. White at 0.5 over an empty pixel stays full
    // white with alpha 128, instead of turning grey.
    static void Blend(std::uint8_t* pixel, const Color& color, float alpha) {
        const float under = static_cast<float>(pixel[3]) / 255.0f;
        const float out = alpha + under * (1.0f - alpha);
        const float source[3] = {color.r, color.g, color.b};
        for (int c = 0; c < 3; ++c) {
            const float below = static_cast<float>(pixel[c]) / 255.0f;
            // A fully transparent colour over an empty pixel would otherwise divide zero by zero.
            const float mixed =
                out > 0.0f ? (source[c] * alpha + below * under * (1.0f - alpha)) / out : 0.0f;
            pixel[c] =
                static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255.0f));
        }
        pixel[3] = static_cast<std::uint8_t>(std::lround(out * 255.0f));
    }

    RgbaImage image_;
    float scale_;
};

float Circle(Vector2 p, Vector2 centre, float radius) {
    return (p - centre).magnitude() - radius;
}

// Half the thickness lies on each side of the radius: 0.31 with thickness 0.04 covers 0.29 to
// 0.33.
float Ring(Vector2 p, Vector2 centre, float radius, float thickness) {
    return std::fabs(Circle(p, centre, radius)) - thickness * 0.5f;
}

// half is half the width and height, measured to the outer edge: the corner radius is taken off
// first and added back at the end, so rounding never enlarges the box. A corner equal to the
// smaller half turns the short ends into semicircles. It should not exceed that half.
float Box(Vector2 p, Vector2 centre, Vector2 half, float corner = 0.0f) {
    const Vector2 d(std::fabs(p.x - centre.x) - half.x + corner,
                    std::fabs(p.y - centre.y) - half.y + corner);
    const Vector2 outside(std::max(d.x, 0.0f), std::max(d.y, 0.0f));
    // The first term is the distance from outside, the second the depth inside; one of them is
    // zero at any point.
    return outside.magnitude() + std::min(std::max(d.x, d.y), 0.0f) - corner;
}

float Segment(Vector2 p, Vector2 a, Vector2 b, float thickness) {
    const Vector2 ab = b - a;
    // The nearest point is held between the two ends, which gives the stroke round caps. a and b
    // must differ, or this divides by zero.
    const float t = std::clamp(Vector2::Dot(p - a, ab) / Vector2::Dot(ab, ab), 0.0f, 1.0f);
    return (p - (a + ab * t)).magnitude() - thickness * 0.5f;
}

// A stroke along the circle's arc between two angles (radians, 0 to the right, growing
// clockwise on screen since y points down).
float Arc(Vector2 p, Vector2 centre, float radius, float from, float to, float thickness) {
    const Vector2 d = p - centre;
    float angle = std::atan2(d.y, d.x);
    // atan2 answers between -pi and pi, so a span reaching beyond pi needs the angle moved up a
    // turn. For a span of 1.05 pi to 1.45 pi, a point at -0.75 pi becomes 1.25 pi and falls
    // inside. This works for a start no lower than -pi and a span of at most one turn.
    if (angle < from) angle += 2.0f * kPi;
    if (angle >= from && angle <= to) return Ring(p, centre, radius, thickness);
    // Beyond the span the nearer end point counts, so the stroke ends in round caps.
    const Vector2 a = centre + Vector2(std::cos(from), std::sin(from)) * radius;
    const Vector2 b = centre + Vector2(std::cos(to), std::sin(to)) * radius;
    return std::min((p - a).magnitude(), (p - b).magnitude()) - thickness * 0.5f;
}

// A convex polygon, its corners in either turning order.
float Convex(Vector2 p, const std::vector<Vector2>& corners) {
    float inside = -1e9f;
    float turn = 0.0f;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vector2 a = corners[i], b = corners[(i + 1) % corners.size()],
                      c = corners[(i + 2) % corners.size()];
        // The sum of the turns at the corners has the sign of the turning order. The triangle
        // (0,0), (1,0), (0,1) sums to 3; reversed, it gives -3. That sign makes across positive
        // inside for either order.
        turn += (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    }
    const float sign = turn > 0.0f ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vector2 a = corners[i], b = corners[(i + 1) % corners.size()];
        const Vector2 edge = (b - a).normalized();
        const float across = sign * (edge.x * (p.y - a.y) - edge.y * (p.x - a.x));
        // The edge the point is furthest outside of decides. Past a corner this is less than the
        // true distance, which keeps corners sharp where a true distance would only matter for
        // outlines.
        inside = std::max(inside, -across);
    }
    return inside;
}

const Color kInk = Color::FromHex(0x3A2A1AFF);

// The face of radius 0.40 over a disc of 0.47 leaves a rim 0.07 wide. With y pointing down, the
// arc from 1.05 pi to 1.45 pi lies at the upper left, as a highlight.
void PaintCoin(Painter& painter) {
    const Vector2 c(0.5f, 0.5f);
    painter.Fill(Color::FromHex(0xC98E12FF), [&](Vector2 p) { return Circle(p, c, 0.47f); });
    painter.Fill(Color::FromHex(0xF7C843FF), [&](Vector2 p) { return Circle(p, c, 0.40f); });
    painter.Fill(Color::FromHex(0xE0A91FFF), [&](Vector2 p) { return Ring(p, c, 0.31f, 0.04f); });
    painter.Fill(Color::FromHex(0xFFF1B8C0),
                 [&](Vector2 p) { return Arc(p, c, 0.34f, kPi * 1.05f, kPi * 1.45f, 0.05f); });
    painter.Fill(Color::FromHex(0xC98E12FF),
                 [&](Vector2 p) { return Box(p, c, Vector2(0.05f, 0.17f), 0.03f); });
}

void PaintFaceBase(Painter& painter, const Color& skin) {
    const Vector2 c(0.5f, 0.5f);
    painter.Fill(Color::FromHex(0xD9951AFF), [&](Vector2 p) { return Circle(p, c, 0.47f); });
    painter.Fill(skin, [&](Vector2 p) { return Circle(p, c, 0.43f); });
}

// The corner radius equals half the width, so each eye is an upright oval with round ends.
void PaintDotEyes(Painter& painter) {
    for (float x : {0.36f, 0.64f}) {
        painter.Fill(kInk, [&](Vector2 p) {
            return Box(p, Vector2(x, 0.38f), Vector2(0.04f, 0.065f), 0.04f);
        });
    }
}

// Variant 1 has dot eyes and a curved smile, 2 an open mouth with a tongue, and 3 the smile under
// closed, arched eyes.
void PaintHappyFace(Painter& painter, int variant) {
    PaintFaceBase(painter, Color::FromHex(0xFFD23FFF));
    if (variant == 3) {
        for (float x : {0.36f, 0.64f}) {
            painter.Fill(kInk, [&](Vector2 p) {
                return Arc(p, Vector2(x, 0.42f), 0.07f, kPi * 1.1f, kPi * 1.9f, 0.035f);
            });
        }
    } else {
        PaintDotEyes(painter);
    }
    if (variant == 2) {
        painter.Fill(kInk, [&](Vector2 p) {
            // Keeps only the part of the circle below y = 0.56, which makes a mouth with a flat
            // top.
            return std::max(Circle(p, Vector2(0.5f, 0.56f), 0.22f), 0.56f - p.y);
        });
        // Reaches from 0.71 to 0.89, past the mouth's lower edge at 0.78, so the tongue hangs out.
        painter.Fill(Color::FromHex(0xE85D75FF),
                     [&](Vector2 p) { return Circle(p, Vector2(0.5f, 0.80f), 0.09f); });
    } else {
        painter.Fill(kInk, [&](Vector2 p) {
            // The span passes through 0.5 pi, straight down on screen, so the arc curves as a
            // smile; the sad mouth passes through 1.5 pi instead and curves the other way.
            return Arc(p, Vector2(0.5f, 0.52f), 0.2f, kPi * 0.15f, kPi * 0.85f, 0.045f);
        });
    }
}

// The frown is common to all variants; 2 adds a tear and 3 adds brows whose inner ends are raised.
void PaintSadFace(Painter& painter, int variant) {
    PaintFaceBase(painter, Color::FromHex(0xF5C542FF));
    PaintDotEyes(painter);
    if (variant == 3) {
        painter.Fill(kInk, [&](Vector2 p) {
            return Segment(p, Vector2(0.26f, 0.26f), Vector2(0.42f, 0.22f), 0.035f);
        });
        painter.Fill(kInk, [&](Vector2 p) {
            return Segment(p, Vector2(0.58f, 0.22f), Vector2(0.74f, 0.26f), 0.035f);
        });
    }
    painter.Fill(kInk, [&](Vector2 p) {
        return Arc(p, Vector2(0.5f, 0.86f), 0.2f, kPi * 1.2f, kPi * 1.8f, 0.045f);
    });
    if (variant == 2) {
        // A circle joined to a triangle above it makes the drop, in one fill.
        painter.Fill(Color::FromHex(0x4FA3E0FF), [&](Vector2 p) {
            return std::min(Circle(p, Vector2(0.67f, 0.56f), 0.05f),
                            Convex(p, {{0.62f, 0.55f}, {0.67f, 0.44f}, {0.72f, 0.55f}}));
        });
    }
}

void PaintSpeaker(Painter& painter) {
    painter.Fill(Color::white(), [&](Vector2 p) {
        return Box(p, Vector2(0.25f, 0.5f), Vector2(0.09f, 0.11f), 0.02f);
    });
    painter.Fill(Color::white(), [&](Vector2 p) {
        // The cone's left edge at x = 0.28 lies inside the box, which reaches 0.34, so no gap
        // shows between them.
        return Convex(p, {{0.28f, 0.39f}, {0.5f, 0.2f}, {0.5f, 0.8f}, {0.28f, 0.61f}});
    });
}

void PaintSound(Painter& painter, bool on) {
    PaintSpeaker(painter);
    if (on) {
        // Two waves opening to the right, centred on angle 0. The negative start lies within
        // atan2's range, so no wrap is needed here.
        for (float r : {0.14f, 0.26f}) {
            painter.Fill(Color::white(), [&](Vector2 p) {
                return Arc(p, Vector2(0.5f, 0.5f), r, -kPi * 0.3f, kPi * 0.3f, 0.06f);
            });
        }
        return;
    }
    painter.Fill(Color::white(), [&](Vector2 p) {
        return Segment(p, Vector2(0.6f, 0.38f), Vector2(0.84f, 0.62f), 0.07f);
    });
    painter.Fill(Color::white(), [&](Vector2 p) {
        return Segment(p, Vector2(0.6f, 0.62f), Vector2(0.84f, 0.38f), 0.07f);
    });
}

void PaintVibrate(Painter& painter, bool on) {
    const Vector2 c(0.5f, 0.5f);
    painter.Fill(Color::white(), [&](Vector2 p) {
        // Taking the absolute distance turns the solid box into an outline 0.06 wide, half of it
        // on each side of the box's edge.
        return std::fabs(Box(p, c, Vector2(0.15f, 0.3f), 0.05f)) - 0.03f;
    });
    painter.Fill(Color::white(), [&](Vector2 p) {
        return Box(p, Vector2(0.5f, 0.72f), Vector2(0.04f, 0.015f), 0.015f);
    });
    if (on) {
        for (float side : {-1.0f, 1.0f}) {
            // The zigzag starts at x = 0.23 or 0.77 and side bends it outward, so the two are
            // mirror images.
            const float x = 0.5f + side * 0.27f;
            painter.Fill(Color::white(), [&](Vector2 p) {
                return std::min(
                    {Segment(p, Vector2(x, 0.3f), Vector2(x + side * 0.06f, 0.4f), 0.045f),
                     Segment(p, Vector2(x + side * 0.06f, 0.4f), Vector2(x, 0.5f), 0.045f),
                     Segment(p, Vector2(x, 0.5f), Vector2(x + side * 0.06f, 0.6f), 0.045f),
                     Segment(p, Vector2(x + side * 0.06f, 0.6f), Vector2(x, 0.7f), 0.045f)});
            });
        }
        return;
    }
    painter.Fill(Color::white(), [&](Vector2 p) {
        return Segment(p, Vector2(0.2f, 0.2f), Vector2(0.8f, 0.8f), 0.07f);
    });
}

// A colour of its own for each name, so every skin's picture differs from its neighbours'.
Color HashedColor(const std::string& key, std::uint32_t salt) {
    // An FNV-1a hash whose start is varied by salt. The multiplication is meant to wrap, which
    // unsigned arithmetic defines.
    std::uint32_t h = 2166136261u ^ salt;
    for (char c : key) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    // The remainder is at most 359, so hue stays below 6 and sector is a valid row of the table. A
    // remainder of 90 gives hue 1.5, sector 1 and x = 0.5.
    const float hue = static_cast<float>(h % 360u) / 60.0f;
    const float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
    // Only the hue varies: every channel ends between 0.2975 and 0.85.
    const float v = 0.85f, s = 0.65f, chroma = v * s, base = v - chroma;
    const int sector = static_cast<int>(hue);
    const float rgb[6][3] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
    return Color(base + chroma * rgb[sector][0], base + chroma * rgb[sector][1],
                 base + chroma * rgb[sector][2]);
}

// Zero alpha stands for a colour that was not given, so a palette cannot ask for a fully
// transparent one.
Color Given(const Color& asked, const Color& otherwise) {
    return asked.a > 0.0f ? asked : otherwise;
}

const Color kFlagRed = Color::FromHex(0xD62828FF);
const Color kWood = Color::FromHex(0x8B5A2BFF);
const Color kSkinTone = Color::FromHex(0xE0AC69FF);

// A standing figure seen from the front: legs, trunk with arms, head. At scale 1 it stands
// with its feet at 0.92 and its head's centre at 0.24; scaled, it keeps its feet at feet.
void PaintFigure(Painter& painter, float x, float feet, float scale, const Color& shirt,
                 const Color& trousers, const Color& skin) {
    // Maps coordinates of the full-size figure to the placed one. With feet at 0.9 and scale 0.55,
    // the head's centre at 0.24 lands at 0.9 - 0.68 * 0.55 = 0.526. Sizes are not covered by this
    // and must be multiplied by scale separately.
    auto at = [&](float dx, float y) {
        return Vector2(x + dx * scale, feet - (0.92f - y) * scale);
    };
    for (float side : {-1.0f, 1.0f}) {
        painter.Fill(trousers, [&](Vector2 p) {
            return Box(p, at(side * 0.075f, 0.78f), Vector2(0.06f, 0.14f) * scale, 0.02f * scale);
        });
        painter.Fill(shirt, [&](Vector2 p) {
            return Box(p, at(side * 0.21f, 0.5f), Vector2(0.05f, 0.14f) * scale, 0.04f * scale);
        });
        painter.Fill(skin,
                     [&](Vector2 p) { return Circle(p, at(side * 0.21f, 0.66f), 0.045f * scale); });
    }
    // Comes after the limbs so that it covers the tops of the legs and the inner edges of the
    // arms.
    painter.Fill(shirt, [&](Vector2 p) {
        return Box(p, at(0.0f, 0.5f), Vector2(0.17f, 0.17f) * scale, 0.05f * scale);
    });
    painter.Fill(skin, [&](Vector2 p) { return Circle(p, at(0.0f, 0.24f), 0.12f * scale); });
}

// Positions are fixed around a head at (0.5, 0.24), so this fits only a figure painted at x = 0.5,
// feet 0.92 and scale 1, and must be called after it.
void PaintHeadwear(Painter& painter, Headwear kind, const Color& colour, const Color& skin) {
    const Vector2 head(0.5f, 0.24f);
    switch (kind) {
        case Headwear::None:
            break;
        case Headwear::Peci:
            painter.Fill(colour, [&](Vector2 p) {
                return Box(p, Vector2(0.5f, 0.14f), Vector2(0.115f, 0.055f), 0.015f);
            });
            break;
        case Headwear::Caping:
            painter.Fill(colour, [&](Vector2 p) {
                return Convex(p, {{0.2f, 0.19f}, {0.8f, 0.19f}, {0.5f, 0.02f}});
            });
            break;
        case Headwear::IkatKepala:
            painter.Fill(colour, [&](Vector2 p) {
                return std::min(Box(p, Vector2(0.5f, 0.19f), Vector2(0.125f, 0.028f), 0.01f),
                                Segment(p, Vector2(0.62f, 0.19f), Vector2(0.72f, 0.27f), 0.035f));
            });
            break;
        case Headwear::Topi:
            painter.Fill(colour, [&](Vector2 p) {
                // max cuts the circle off below y = 0.2, leaving a crown; min then adds the peak,
                // which sticks out to the right.
                return std::min(std::max(Circle(p, head, 0.13f), p.y - 0.2f),
                                Box(p, Vector2(0.62f, 0.195f), Vector2(0.12f, 0.022f), 0.02f));
            });
            break;
        case Headwear::Baret:
            painter.Fill(colour, [&](Vector2 p) {
                return std::min(std::max(Circle(p, Vector2(0.45f, 0.17f), 0.15f), p.y - 0.17f),
                                Circle(p, Vector2(0.5f, 0.05f), 0.025f));
            });
            break;
        case Headwear::Blangkon:
            painter.Fill(colour, [&](Vector2 p) {
                return std::min(std::max(Circle(p, Vector2(0.5f, 0.23f), 0.13f), p.y - 0.18f),
                                Circle(p, Vector2(0.63f, 0.2f), 0.045f));
            });
            break;
        case Headwear::Kerudung:
            // The cloth is wider than the head and hides it completely, so the face has to be
            // painted again on top.
            painter.Fill(colour, [&](Vector2 p) {
                return std::min(
                    Circle(p, Vector2(0.5f, 0.25f), 0.15f),
                    Convex(p, {{0.36f, 0.28f}, {0.64f, 0.28f}, {0.7f, 0.46f}, {0.3f, 0.46f}}));
            });
            painter.Fill(skin, [&](Vector2 p) { return Circle(p, Vector2(0.5f, 0.27f), 0.085f); });
            break;
    }
}

void PaintSkinThumbnail(Painter& painter, const std::string& key, const SpritePalette& palette) {
    // The shirt is settled first because the trousers fall back to it. With no primary colour
    // given, the name decides the shirt.
    const Color shirt = Given(palette.primary, HashedColor(key, 0x5bd1e995u));
    const Color skin = Given(palette.secondary, kSkinTone);
    const Color trousers = Given(palette.tertiary, shirt);
    const Color headwear = Given(palette.accent, Color::FromHex(0x222222FF));
    painter.Fill(Color::FromHex(0xFFFFFF30),
                 [&](Vector2 p) { return Circle(p, Vector2(0.5f, 0.52f), 0.47f); });
    PaintFigure(painter, 0.5f, 0.92f, 1.0f, shirt, trousers, skin);
    // variant is cast without a range check; a number matching no case of the switch leaves the
    // head bare.
    PaintHeadwear(painter, static_cast<Headwear>(palette.variant), headwear, skin);
}

// Three people in a row on one long pair of wooden clogs.
void PaintBakiakGame(Painter& painter) {
    painter.Fill(kWood, [&](Vector2 p) {
        return Box(p, Vector2(0.5f, 0.95f), Vector2(0.46f, 0.035f), 0.02f);
    });
    const Color shirts[] = {kFlagRed, Color::white(), kFlagRed};
    for (int i = 0; i < 3; ++i) {
        // The figures stand at 0.2, 0.5 and 0.8. Each strap is painted after its figure so that it
        // lies over the feet.
        const float x = 0.2f + 0.3f * static_cast<float>(i);
        PaintFigure(painter, x, 0.9f, 0.55f, shirts[i], Color::FromHex(0x3D3D3DFF), kSkinTone);
        painter.Fill(Color::FromHex(0x5A3A1AFF), [&](Vector2 p) {
            return Box(p, Vector2(x, 0.91f), Vector2(0.09f, 0.015f), 0.01f);
        });
    }
}

// A racer hopping in a sack, with the marks of the jump behind.
void PaintBalapKarungGame(Painter& painter) {
    // The shadow begins at 0.925 while the sack ends at 0.86; that gap makes the racer look off
    // the ground.
    painter.Fill(Color::FromHex(0x00000030), [&](Vector2 p) {
        return Box(p, Vector2(0.55f, 0.95f), Vector2(0.22f, 0.025f), 0.025f);
    });
    painter.Fill(kSkinTone, [&](Vector2 p) { return Circle(p, Vector2(0.55f, 0.22f), 0.11f); });
    painter.Fill(Color::FromHex(0xC8A165FF), [&](Vector2 p) {
        return Box(p, Vector2(0.55f, 0.6f), Vector2(0.2f, 0.26f), 0.1f);
    });
    painter.Fill(Color::FromHex(0x8C6A3AFF), [&](Vector2 p) {
        return Box(p, Vector2(0.55f, 0.38f), Vector2(0.2f, 0.03f), 0.02f);
    });
    // Painted after the sack's hem, so the hands appear to grip it from the front.
    for (float side : {-1.0f, 1.0f}) {
        painter.Fill(kSkinTone, [&](Vector2 p) {
            return Circle(p, Vector2(0.55f + side * 0.18f, 0.4f), 0.045f);
        });
    }
    for (float r : {0.12f, 0.2f}) {
        painter.Fill(Color::FromHex(0x8C6A3AB0), [&](Vector2 p) {
            return Arc(p, Vector2(0.3f, 0.75f), r, kPi * 0.55f, kPi * 0.95f, 0.035f);
        });
    }
}

// A bottle with a nail swinging on its rope above the neck.
void PaintJarumBotolGame(Painter& painter) {
    const Color glass = Color::FromHex(0x2E9E5BFF);
    painter.Fill(glass, [&](Vector2 p) {
        return Box(p, Vector2(0.5f, 0.75f), Vector2(0.15f, 0.21f), 0.07f);
    });
    // The neck reaches down to 0.58 and the body starts at 0.54; in one colour, the overlap shows
    // no seam.
    painter.Fill(glass, [&](Vector2 p) {
        return Box(p, Vector2(0.5f, 0.49f), Vector2(0.055f, 0.09f), 0.02f);
    });
    painter.Fill(Color::FromHex(0xFFFFFF60), [&](Vector2 p) {
        return Box(p, Vector2(0.42f, 0.75f), Vector2(0.025f, 0.14f), 0.02f);
    });
    painter.Fill(Color::FromHex(0x3A2A1AFF), [&](Vector2 p) {
        return Segment(p, Vector2(0.36f, 0.0f), Vector2(0.47f, 0.2f), 0.02f);
    });
    const Color steel = Color::FromHex(0x9AA5B1FF);
    // Shaft, head and tip in one fill. It follows the rope to cover the rope's end at y = 0.2, and
    // its tip stops at 0.38, just above the bottle's mouth at 0.40.
    painter.Fill(steel, [&](Vector2 p) {
        return std::min({Segment(p, Vector2(0.47f, 0.2f), Vector2(0.49f, 0.33f), 0.035f),
                         Box(p, Vector2(0.47f, 0.2f), Vector2(0.05f, 0.015f), 0.01f),
                         Convex(p, {{0.473f, 0.33f}, {0.507f, 0.33f}, {0.493f, 0.38f}})});
    });
}

// A question in a speech bubble over four answer buttons.
void PaintTebakIlmuGame(Painter& painter) {
    painter.Fill(Color::white(), [&](Vector2 p) {
        return std::min(Box(p, Vector2(0.5f, 0.38f), Vector2(0.36f, 0.3f), 0.1f),
                        Convex(p, {{0.26f, 0.6f}, {0.4f, 0.6f}, {0.22f, 0.74f}}));
    });
    const Color ink = Color::FromHex(0x6A4C93FF);
    // A question mark: the arc runs from the left over the top and round nearly to the bottom,
    // where the stem takes over at y = 0.38, the lowest point of the arc's circle.
    painter.Fill(ink, [&](Vector2 p) {
        return std::min({Arc(p, Vector2(0.5f, 0.28f), 0.1f, kPi, kPi * 2.45f, 0.06f),
                         Segment(p, Vector2(0.5f, 0.38f), Vector2(0.5f, 0.45f), 0.06f),
                         Circle(p, Vector2(0.5f, 0.56f), 0.04f)});
    });
    const Color answers[] = {Color::FromHex(0x4C956CFF), Color::FromHex(0xF4A300FF),
                             Color::FromHex(0x1D70A2FF), kFlagRed};
    for (int i = 0; i < 4; ++i) {
        const float x = 0.2f + 0.2f * static_cast<float>(i);
        painter.Fill(answers[i], [&](Vector2 p) {
            return Box(p, Vector2(x, 0.88f), Vector2(0.08f, 0.07f), 0.03f);
        });
    }
}

// Pennants hanging from a sagging string, red and white in turn.
void PaintBunting(Painter& painter) {
    constexpr int kPennants = 8;
    // y grows downward, so the string hangs from 0.08 at the sides to 0.20 in the middle.
    auto stringAt = [](float x) { return 0.08f + 0.12f * std::sin(kPi * x); };
    for (int i = 0; i < kPennants; ++i) {
        // Each pennant keeps 12% of its slot free on both sides: the first spans 0.015 to 0.11.
        const float left = (static_cast<float>(i) + 0.12f) / kPennants;
        const float right = (static_cast<float>(i) + 0.88f) / kPennants;
        const float middle = (left + right) * 0.5f;
        const Color colour = i % 2 == 0 ? kFlagRed : Color::white();
        painter.Fill(colour, [&](Vector2 p) {
            return Convex(p, {{left, stringAt(left)},
                              {right, stringAt(right)},
                              {middle, stringAt(middle) + 0.7f}});
        });
    }
    // Painted last to cover the pennants' upper edges. The distance is measured straight up and
    // down, which is close enough because the string is nowhere steep.
    painter.Fill(Color::FromHex(0x5A3A1AFF),
                 [&](Vector2 p) { return std::fabs(p.y - stringAt(p.x)) - 0.02f; });
}

// A pointer whose tip marks a spot below it: white inside, so the image's colour shows.
void PaintArrowDown(Painter& painter) {
    const std::vector<Vector2> outline = {{0.04f, 0.08f}, {0.96f, 0.08f}, {0.5f, 0.96f}};
    const std::vector<Vector2> inside = {{0.17f, 0.16f}, {0.83f, 0.16f}, {0.5f, 0.8f}};
    // The smaller white triangle leaves a border of ink showing all round.
    painter.Fill(kInk, [&](Vector2 p) { return Convex(p, outline); });
    painter.Fill(Color::white(), [&](Vector2 p) { return Convex(p, inside); });
}

}  // namespace

// The first match wins, so the order matters: "soundoff" also contains "sound", and "vibrateoff"
// contains "vibrat", so the off forms are tested before the general ones. A name holding both
// "coin" and "skin" gives the coin.
std::optional<SpriteArt::Picture> SpriteArt::PictureFor(std::string_view name) {
    const std::string key = Normalized(name);
    if (Has(key, "soundoff") || Has(key, "mute")) return Picture::SoundOff;
    if (Has(key, "sound") || Has(key, "music")) return Picture::SoundOn;
    if (Has(key, "vibrateoff") || Has(key, "vibrationoff")) return Picture::VibrateOff;
    if (Has(key, "vibrat")) return Picture::VibrateOn;
    if (Has(key, "happy")) return Picture::HappyFace;
    if (Has(key, "sad")) return Picture::SadFace;
    if (Has(key, "coin")) return Picture::Coin;
    if (Has(key, "skin")) return Picture::SkinThumbnail;
    if (Has(key, "bakiak")) return Picture::BakiakGame;
    if (Has(key, "karung")) return Picture::BalapKarungGame;
    if (Has(key, "botol")) return Picture::JarumBotolGame;
    if (Has(key, "tebak") || Has(key, "ilmu")) return Picture::TebakIlmuGame;
    if (Has(key, "bunting")) return Picture::Bunting;
    if (Has(key, "arrow")) return Picture::ArrowDown;
    return std::nullopt;
}

std::optional<RgbaImage> SpriteArt::Paint(std::string_view name, int width, int height,
                                          const SpritePalette& palette) {
    const std::optional<Picture> picture = PictureFor(name);
    // An unknown name or an empty size gives no picture, and this is settled before the painter
    // allocates its image.
    if (!picture || width <= 0 || height <= 0) return std::nullopt;
    // The routines need the key as well as the picture: "Happy_2" becomes "happy2", whose last
    // digit selects variant 2, and a skin's default shirt colour is hashed from it.
    const std::string key = Normalized(name);
    Painter painter(width, height);
    switch (*picture) {
        case Picture::Coin:
            PaintCoin(painter);
            break;
        case Picture::HappyFace:
            PaintHappyFace(painter, Variant(key));
            break;
        case Picture::SadFace:
            PaintSadFace(painter, Variant(key));
            break;
        case Picture::SoundOn:
            PaintSound(painter, true);
            break;
        case Picture::SoundOff:
            PaintSound(painter, false);
            break;
        case Picture::VibrateOn:
            PaintVibrate(painter, true);
            break;
        case Picture::VibrateOff:
            PaintVibrate(painter, false);
            break;
        case Picture::SkinThumbnail:
            // The only picture that uses the palette; the others ignore it.
            PaintSkinThumbnail(painter, key, palette);
            break;
        case Picture::BakiakGame:
            PaintBakiakGame(painter);
            break;
        case Picture::BalapKarungGame:
            PaintBalapKarungGame(painter);
            break;
        case Picture::JarumBotolGame:
            PaintJarumBotolGame(painter);
            break;
        case Picture::TebakIlmuGame:
            PaintTebakIlmuGame(painter);
            break;
        case Picture::Bunting:
            PaintBunting(painter);
            break;
        case Picture::ArrowDown:
            PaintArrowDown(painter);
            break;
    }
    return painter.Take();
}
