#include "services/PromoStill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/SpritePainter.h"
#include "platform/ui/SpriteShapes.h"
#include "platform/ui/Texture2D.h"

namespace {

using namespace SpriteShapes;

// Picture units are square: y runs 0 to 1 down the still, x 0 to kAspect across it.
constexpr float kAspect = static_cast<float>(PromoStill::kWidth) / PromoStill::kHeight;

const Color kRed = Color::FromHex(0xC8102EFFu);
const Color kWhite = Color::FromHex(0xFAFAFAFFu);
const Color kDark = Color::FromHex(0x2D2D3CFFu);

struct Palette {
    Color main, second, accent;
};

constexpr std::array<std::uint32_t, 18> kNamePalettes = {
    0x8D5524FFu, 0x6AA84FFFu, 0xC8102EFFu,  // wood, grass, red
    0x1D70A2FFu, 0xD6BE96FFu, 0xF4A300FFu,  // sea, sand, sun
    0x4C956CFFu, 0xF2E8CFFFu, 0xC8102EFFu,  // leaf, rice paper, red
    0x7B3F00FFu, 0xE9C46AFFu, 0x2E7D32FFu,  // batik, gold, green
    0x22223BFFu, 0x9A8C98FFu, 0xF4A300FFu,  // night, dusk, lantern
    0xE07A9AFFu, 0x87CEEBFFu, 0x3D2B1FFFu,  // kebaya, sky, bark
};

std::uint32_t NameHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const unsigned char c : name) hash = (hash ^ c) * 16777619u;
    return hash;
}

Palette PaletteOf(const AdsVideoData& game) {
    if (game.colors.empty()) {
        const std::size_t first = (NameHash(game.name) % (kNamePalettes.size() / 3)) * 3;
        return {Color::FromHex(kNamePalettes[first]), Color::FromHex(kNamePalettes[first + 1]),
                Color::FromHex(kNamePalettes[first + 2])};
    }
    const Color main = game.colors[0];
    const Color second =
        game.colors.size() > 1 ? game.colors[1] : Color::Lerp(main, Color::white(), 0.6f);
    const Color accent = game.colors.size() > 2 ? game.colors[2] : kRed;
    return {main, second, accent};
}

// Fills a shape given in square picture units that lies inside the box from `from` to `to`;
// what of it lies outside the box is cut off.
template <class Distance>
void Fill(SpritePainter& painter, const Color& color, Vector2 from, Vector2 to, Distance distance) {
    painter.FillWithin({from.x / kAspect, from.y}, {to.x / kAspect, to.y}, color,
                       [&](Vector2 p) { return distance(Vector2(p.x * kAspect, p.y)); });
}

// A box's corners around a centre.
std::pair<Vector2, Vector2> Around(Vector2 centre, Vector2 half) {
    return {Vector2(centre.x - half.x, centre.y - half.y),
            Vector2(centre.x + half.x, centre.y + half.y)};
}

template <class Distance>
void Fill(SpritePainter& painter, const Color& color, std::pair<Vector2, Vector2> box,
          Distance distance) {
    Fill(painter, color, box.first, box.second, distance);
}

// Bands lighter toward the horizon, each cut off a little below the next one's top edge.
void Sky(SpritePainter& painter, const Palette& palette) {
    constexpr int kBands = 6;
    constexpr float kBand = 0.8f / kBands;
    for (int band = 0; band < kBands; ++band) {
        const float top = static_cast<float>(band) * kBand;
        const float cut = band + 1 == kBands ? 1.0f : top + kBand + 0.02f;
        const Color color = Color::Lerp(palette.second, kWhite, 0.25f + 0.1f * band);
        Fill(painter, color, {0.0f, top}, {kAspect, cut}, [=](Vector2 p) {
            return Box(p, {kAspect / 2, top + 0.5f}, {kAspect / 2 + 0.1f, 0.5f});
        });
    }
}

void Bunting(SpritePainter& painter) {
    Fill(painter, kDark, {0.0f, 0.06f}, {kAspect, 0.1f}, [](Vector2 p) {
        return Segment(p, {-0.1f, 0.08f}, {kAspect + 0.1f, 0.08f}, 0.012f);
    });
    int pennant = 0;
    for (float x = 0.04f; x < kAspect; x += 0.14f, ++pennant) {
        const std::vector<Vector2> corners = {
            {x, 0.085f}, {x + 0.11f, 0.085f}, {x + 0.055f, 0.19f}};
        Fill(painter, pennant % 2 == 0 ? kRed : kWhite, {x, 0.085f}, {x + 0.11f, 0.19f},
             [&](Vector2 p) { return Convex(p, corners); });
    }
}

void Land(SpritePainter& painter, const Palette& palette) {
    const Color far = Color::Lerp(palette.main, kWhite, 0.35f);
    Fill(painter, far, {0.0f, 0.6f}, {1.1f, 1.0f}, [](Vector2 p) {
        return Circle(p, {0.45f, 1.25f}, 0.65f);
    });
    Fill(painter, palette.main, {0.65f, 0.6f}, {kAspect, 1.0f}, [](Vector2 p) {
        return Circle(p, {1.35f, 1.3f}, 0.7f);
    });
    const Color ground = Color::Lerp(palette.main, kDark, 0.3f);
    Fill(painter, ground, {0.0f, 0.85f}, {kAspect, 1.0f}, [](Vector2 p) {
        return Box(p, {kAspect / 2, 0.93f}, {kAspect, 0.08f});
    });
}

// A flag on its pole, and the game's round badge with a star of its main colour.
void Emblems(SpritePainter& painter, const Palette& palette) {
    Fill(painter, kDark, {1.5f, 0.29f}, {1.54f, 0.89f}, [](Vector2 p) {
        return Segment(p, {1.52f, 0.3f}, {1.52f, 0.88f}, 0.018f);
    });
    // Not a structured binding: the web build's compiler lets no lambda name one.
    for (const auto& stripe :
         {std::pair{Vector2(1.62f, 0.35f), kRed}, std::pair{Vector2(1.62f, 0.44f), kWhite}}) {
        const Vector2 centre = stripe.first;
        const Vector2 half(0.1f, 0.045f);
        Fill(painter, stripe.second, Around(centre, half),
             [&](Vector2 p) { return Box(p, centre, half); });
    }
    const Vector2 centre(0.62f, 0.5f);
    const auto badge = Around(centre, {0.25f, 0.25f});
    Fill(painter, kWhite, badge, [=](Vector2 p) { return Circle(p, centre, 0.25f); });
    Fill(painter, palette.accent, badge, [=](Vector2 p) { return Ring(p, centre, 0.22f, 0.04f); });
    std::vector<Vector2> star;
    for (int i = 0; i < 5; ++i) {
        const float angle = -kPi / 2 + i * 2 * kPi / 5;
        star.push_back({centre.x + 0.14f * std::cos(angle), centre.y + 0.14f * std::sin(angle)});
    }
    // The star as five triangles from a point across to the next but one and the centre.
    for (int i = 0; i < 5; ++i) {
        const std::vector<Vector2> spike = {star[i], star[(i + 2) % 5], centre};
        Fill(painter, palette.main, Around(centre, {0.15f, 0.15f}),
             [&](Vector2 p) { return Convex(p, spike); });
    }
}

}  // namespace

void PromoStill::Paint(const AdsVideoData& game, Texture2D& out) {
    const Palette palette = PaletteOf(game);
    SpritePainter painter(kWidth, kHeight);
    Sky(painter, palette);
    Bunting(painter);
    Land(painter, palette);
    Emblems(painter, palette);
    const RgbaImage image = painter.Take();
    out.Resize(kWidth, kHeight);
    std::copy(image.pixels.begin(), image.pixels.end(), out.pixels().begin());
    out.Apply();
}
