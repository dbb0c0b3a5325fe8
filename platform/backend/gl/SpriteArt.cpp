/*
 * Paints small pictures by name from geometric shapes, at whatever size is asked. Paint looks the
 * name up in a fixed table, then among the skin names, then in SpriteRegistry, and runs the
 * matching painter function on a fresh SpritePainter. Each function stacks Fill calls, later ones
 * over earlier ones, and each Fill gets a function that is negative inside its shape. Positions
 * run from 0 to 1 across the picture with y growing downwards, so min joins two shapes and max
 * keeps what they have in common. Colours are written as red, green, blue and alpha bytes.
 */
#include "platform/backend/gl/SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/SpriteFigure.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/SpriteRegistry.h"
#include "platform/ui/SpriteShapes.h"

namespace {

using namespace SpriteShapes;

const Color kInk = Color::FromHex(0x3A2A1AFF);

void PaintCoin(SpritePainter& painter) {
    const Vector2 c(0.5f, 0.5f);
    painter.Fill(Color::FromHex(0xC98E12FF), [&](Vector2 p) { return Circle(p, c, 0.47f); });
    painter.Fill(Color::FromHex(0xF7C843FF), [&](Vector2 p) { return Circle(p, c, 0.40f); });
    painter.Fill(Color::FromHex(0xE0A91FFF), [&](Vector2 p) { return Ring(p, c, 0.31f, 0.04f); });
    // A highlight on the upper left: with y downwards, angles between pi and 1.5 pi point left and
    // up. Its alpha of 0xC0, about three quarters, lets the gold show through.
    painter.Fill(Color::FromHex(0xFFF1B8C0),
                 [&](Vector2 p) { return Arc(p, c, 0.34f, kPi * 1.05f, kPi * 1.45f, 0.05f); });
    // Box takes half sizes, so this bar is 0.1 wide and 0.34 tall.
    painter.Fill(Color::FromHex(0xC98E12FF),
                 [&](Vector2 p) { return Box(p, c, Vector2(0.05f, 0.17f), 0.03f); });
}

void PaintFaceBase(SpritePainter& painter, const Color& skin) {
    const Vector2 c(0.5f, 0.5f);
    painter.Fill(Color::FromHex(0xD9951AFF), [&](Vector2 p) { return Circle(p, c, 0.47f); });
    // The smaller disc over the larger leaves a rim 0.04 wide.
    painter.Fill(skin, [&](Vector2 p) { return Circle(p, c, 0.43f); });
}

void PaintDotEyes(SpritePainter& painter) {
    for (float x : {0.36f, 0.64f}) {
        // The function captures x by reference, so it relies on Fill calling it before the loop
        // moves on. The same holds for the other loops here.
        painter.Fill(kInk, [&](Vector2 p) {
            return Box(p, Vector2(x, 0.38f), Vector2(0.04f, 0.065f), 0.04f);
        });
    }
}

// Variant 2 has an open mouth with a tongue, variant 3 has arched, closed eyes, and any other
// number gives dot eyes with a plain smile.
void PaintHappyFace(SpritePainter& painter, int variant) {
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
            // The larger value wins, so only the part of the circle below y 0.56 remains. At y
            // 0.46 the second term is 0.10, which is outside whatever the circle says.
            return std::max(Circle(p, Vector2(0.5f, 0.56f), 0.22f), 0.56f - p.y);
        });
        // Painted after the mouth to lie over it. It reaches from y 0.71 to 0.89, past the mouth's
        // lower edge at 0.78.
        painter.Fill(Color::FromHex(0xE85D75FF),
                     [&](Vector2 p) { return Circle(p, Vector2(0.5f, 0.80f), 0.09f); });
    } else {
        painter.Fill(kInk, [&](Vector2 p) {
            return Arc(p, Vector2(0.5f, 0.52f), 0.2f, kPi * 0.15f, kPi * 0.85f, 0.045f);
        });
    }
}

// Variant 2 adds a tear and variant 3 adds brows; eyes and mouth are the same in all of them.
void PaintSadFace(SpritePainter& painter, int variant) {
    PaintFaceBase(painter, Color::FromHex(0xF5C542FF));
    PaintDotEyes(painter);
    if (variant == 3) {
        // The inner end of each brow is the higher one, at y 0.22 against 0.26, which makes the
        // look worried rather than angry.
        painter.Fill(kInk, [&](Vector2 p) {
            return Segment(p, Vector2(0.26f, 0.26f), Vector2(0.42f, 0.22f), 0.035f);
        });
        painter.Fill(kInk, [&](Vector2 p) {
            return Segment(p, Vector2(0.58f, 0.22f), Vector2(0.74f, 0.26f), 0.035f);
        });
    }
    painter.Fill(kInk, [&](Vector2 p) {
        // The arc's centre lies below the mouth and the angles take its upper part, so the corners
        // turn down. The middle sits at 0.86 - 0.2 = 0.66.
        return Arc(p, Vector2(0.5f, 0.86f), 0.2f, kPi * 1.2f, kPi * 1.8f, 0.045f);
    });
    if (variant == 2) {
        painter.Fill(Color::FromHex(0x4FA3E0FF), [&](Vector2 p) {
            // A disc joined with a triangle pointing up makes one drop; a single Fill keeps the
            // two from blending over each other.
            return std::min(Circle(p, Vector2(0.67f, 0.56f), 0.05f),
                            Convex(p, {{0.62f, 0.55f}, {0.67f, 0.44f}, {0.72f, 0.55f}}));
        });
    }
}

void PaintSpeaker(SpritePainter& painter) {
    painter.Fill(Color::white(), [&](Vector2 p) {
        return Box(p, Vector2(0.25f, 0.5f), Vector2(0.09f, 0.11f), 0.02f);
    });
    painter.Fill(Color::white(), [&](Vector2 p) {
        // The cone starts at x 0.28, inside the box that ends at 0.34, so no gap shows between
        // them. Its short side matches the box's height, 0.39 to 0.61.
        return Convex(p, {{0.28f, 0.39f}, {0.5f, 0.2f}, {0.5f, 0.8f}, {0.28f, 0.61f}});
    });
}

void PaintSound(SpritePainter& painter, bool on) {
    PaintSpeaker(painter);
    if (on) {
        // Both waves are centred on the picture and open to the right, crossing the middle line at
        // x 0.64 and 0.76. The cross for the muted state takes that same place.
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

void PaintVibrate(SpritePainter& painter, bool on) {
    const Vector2 c(0.5f, 0.5f);
    painter.Fill(Color::white(), [&](Vector2 p) {
        // Turns a filled box into its outline: the absolute value makes a band reaching 0.03 to
        // either side of the edge. At 0.02 inside the edge the result is -0.01 and is painted; at
        // 0.1 inside it is 0.07 and stays empty.
        return std::fabs(Box(p, c, Vector2(0.15f, 0.3f), 0.05f)) - 0.03f;
    });
    painter.Fill(Color::white(), [&](Vector2 p) {
        return Box(p, Vector2(0.5f, 0.72f), Vector2(0.04f, 0.015f), 0.015f);
    });
    if (on) {
        for (float side : {-1.0f, 1.0f}) {
            // The zigzags stand at x 0.23 and 0.77. Multiplying by side again below makes both
            // bend outwards, to 0.17 and 0.83.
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
Color HashedColor(std::string_view key, std::uint32_t salt) {
    // An FNV-1a hash with the salt mixed into its start value. The unsigned product wraps by
    // design, and the cast to an unsigned byte gives the same hash whether or not char is signed.
    std::uint32_t h = 2166136261u ^ salt;
    for (char c : key) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    // The hue lies from 0 to just under 6, so the sector below stays within the six rows of the
    // table.
    const float hue = static_cast<float>(h % 360u) / 60.0f;
    // The usual HSV conversion at fixed saturation and value. A remainder of 90 gives hue 1.5, x
    // 0.5 and sector 1, so the colour is about (0.57, 0.85, 0.30).
    const float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
    const float v = 0.85f, s = 0.65f, chroma = v * s, base = v - chroma;
    const int sector = static_cast<int>(hue);
    const float rgb[6][3] = {{1, x, 0}, {x, 1, 0}, {0, 1, x}, {0, x, 1}, {x, 0, 1}, {1, 0, x}};
    return Color(base + chroma * rgb[sector][0], base + chroma * rgb[sector][1],
                 base + chroma * rgb[sector][2]);
}

Color Given(const Color& asked, const Color& otherwise) {
    // Zero alpha means that the palette leaves the colour open, so a palette cannot ask for a
    // fully transparent part.
    return asked.a > 0.0f ? asked : otherwise;
}

const Color kFlagRed = Color::FromHex(0xD62828FF);

void PaintHeadwear(SpritePainter& painter, Headwear kind, const Color& colour, const Color& skin) {
    const Vector2 head(0.5f, 0.24f);
    // There is no default case: a value outside the list, which the cast from the palette's number
    // allows, paints nothing.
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
                // The disc is cut off below y 0.2 to make the crown, and the flat box joined to it
                // is the peak, reaching right to x 0.74.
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
            // The cloth covers the whole head, so the face has to be painted back over it in the
            // skin colour afterwards.
            painter.Fill(colour, [&](Vector2 p) {
                return std::min(
                    Circle(p, Vector2(0.5f, 0.25f), 0.15f),
                    Convex(p, {{0.36f, 0.28f}, {0.64f, 0.28f}, {0.7f, 0.46f}, {0.3f, 0.46f}}));
            });
            painter.Fill(skin, [&](Vector2 p) { return Circle(p, Vector2(0.5f, 0.27f), 0.085f); });
            break;
    }
}

void PaintSkinThumbnail(SpritePainter& painter, std::string_view key,
                        const SpritePalette& palette) {
    // The key is the full name with its folder, so renaming a skin changes its hashed shirt
    // colour. Trousers left open take the shirt's colour, given or hashed.
    const Color shirt = Given(palette.primary, HashedColor(key, 0x5bd1e995u));
    const Color skin = Given(palette.secondary, SpriteFigure::kSkinTone);
    const Color trousers = Given(palette.tertiary, shirt);
    const Color headwear = Given(palette.accent, Color::FromHex(0x222222FF));
    painter.Fill(Color::FromHex(0xFFFFFF30),
                 [&](Vector2 p) { return Circle(p, Vector2(0.5f, 0.52f), 0.47f); });
    // The headwear uses fixed positions that fit the figure placed this way; moving or scaling the
    // figure alone would leave the hat behind. It is painted second to cover the head.
    SpriteFigure{shirt, trousers, skin}.Paint(painter, 0.5f, 0.92f, 1.0f);
    PaintHeadwear(painter, static_cast<Headwear>(palette.variant), headwear, skin);
}

// Pennants hanging from a sagging string, red and white in turn.
void PaintBunting(SpritePainter& painter) {
    constexpr int kPennants = 8;
    // The string hangs at y 0.08 at both ends and 0.20 in the middle.
    auto stringAt = [](float x) { return 0.08f + 0.12f * std::sin(kPi * x); };
    for (int i = 0; i < kPennants; ++i) {
        // Each pennant fills the middle 76 percent of its eighth: the first runs from x 0.015 to
        // 0.11, leaving a gap of 0.03 before the next.
        const float left = (static_cast<float>(i) + 0.12f) / kPennants;
        const float right = (static_cast<float>(i) + 0.88f) / kPennants;
        const float middle = (left + right) * 0.5f;
        const Color colour = i % 2 == 0 ? kFlagRed : Color::white();
        painter.Fill(colour, [&](Vector2 p) {
            // The upper corners lie on the string and the tip hangs 0.7 below it, so the lowest
            // tips stay above y 0.9, within the picture.
            return Convex(p, {{left, stringAt(left)},
                              {right, stringAt(right)},
                              {middle, stringAt(middle) + 0.7f}});
        });
    }
    // Painted last to cover the pennants' upper edges. The distance is measured straight up and
    // down, which is close enough on so shallow a curve.
    painter.Fill(Color::FromHex(0x5A3A1AFF),
                 [&](Vector2 p) { return std::fabs(p.y - stringAt(p.x)) - 0.02f; });
}

// A pointer whose tip marks a spot below it: white inside, so the image's colour shows.
void PaintArrowDown(SpritePainter& painter) {
    // Built once out here, since the functions below run for many points.
    const std::vector<Vector2> outline = {{0.04f, 0.08f}, {0.96f, 0.08f}, {0.5f, 0.96f}};
    const std::vector<Vector2> inside = {{0.17f, 0.16f}, {0.83f, 0.16f}, {0.5f, 0.8f}};
    painter.Fill(kInk, [&](Vector2 p) { return Convex(p, outline); });
    painter.Fill(Color::white(), [&](Vector2 p) { return Convex(p, inside); });
}

// The variant matters to the two face painters; the other entries carry 1 and nothing reads it.
struct NamedPicture {
    std::string_view name;
    SpriteArt::Picture picture;
    int variant;
};

// Names match exactly, upper and lower case included. A new picture needs an entry here and a case
// in Paint.
constexpr NamedPicture kNamedPictures[] = {
    {"coin", SpriteArt::Picture::Coin, 1},
    {"emoji/happy-1", SpriteArt::Picture::HappyFace, 1},
    {"emoji/happy-2", SpriteArt::Picture::HappyFace, 2},
    {"emoji/happy-3", SpriteArt::Picture::HappyFace, 3},
    {"emoji/sad-1", SpriteArt::Picture::SadFace, 1},
    {"emoji/sad-2", SpriteArt::Picture::SadFace, 2},
    {"emoji/sad-3", SpriteArt::Picture::SadFace, 3},
    {"SoundOn", SpriteArt::Picture::SoundOn, 1},
    {"SoundOff", SpriteArt::Picture::SoundOff, 1},
    {"VibrateOn", SpriteArt::Picture::VibrateOn, 1},
    {"VibrateOff", SpriteArt::Picture::VibrateOff, 1},
    {"bunting", SpriteArt::Picture::Bunting, 1},
    {"arrow", SpriteArt::Picture::ArrowDown, 1},
};

// Every skin's thumbnail is named in this folder ("skins/batik"), painted in the skin's palette.
constexpr std::string_view kSkinFolder = "skins/";

// The result points into the constant table, so it stays valid; null means the name is not listed.
const NamedPicture* Named(std::string_view name) {
    for (const NamedPicture& named : kNamedPictures) {
        if (named.name == name) return &named;
    }
    return nullptr;
}

}  // namespace

std::optional<SpriteArt::Picture> SpriteArt::PictureFor(std::string_view name) {
    if (const NamedPicture* named = Named(name)) return named->picture;
    // The folder name alone is not a skin; at least one character must follow it.
    if (name.starts_with(kSkinFolder) && name.size() > kSkinFolder.size())
        return Picture::SkinThumbnail;
    return std::nullopt;
}

std::optional<RgbaImage> SpriteArt::Paint(std::string_view name, int width, int height,
                                          const SpritePalette& palette) {
    if (width <= 0 || height <= 0) return std::nullopt;
    const std::optional<Picture> picture = PictureFor(name);
    // The registry is asked only when nothing built in matches, so a painting registered under a
    // built-in or skin name is never reached.
    const SpriteRegistry::Painting* registered = picture ? nullptr : SpriteRegistry::Find(name);
    if (!picture && !registered) return std::nullopt;
    SpritePainter painter(width, height);
    if (registered) {
        (*registered)(painter);
        return painter.Take();
    }
    const NamedPicture* named = Named(name);
    // Skin thumbnails are not in the table and fall back to 1 here; their headwear comes from the
    // palette's variant instead.
    const int variant = named ? named->variant : 1;
    // The picture is set by now: a name without one has either returned empty or been painted by
    // its registered function.
    switch (*picture) {
        case Picture::Coin:
            PaintCoin(painter);
            break;
        case Picture::HappyFace:
            PaintHappyFace(painter, variant);
            break;
        case Picture::SadFace:
            PaintSadFace(painter, variant);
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
            PaintSkinThumbnail(painter, name, palette);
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
