/*
 * Paints sprites by name into RGBA images and judges them by their pixels, with no window opened.
 * A name leads either to a shared picture, which PictureFor reports, or to a painting registered
 * under it; Paint returns nothing for a name that has neither. Single pixels are read as bytes, 0
 * to 2 for red, green and blue and 3 for alpha. Where only a difference matters, whole pictures
 * are compared as strings in a set.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/backend/gl/SpriteArt.h"
#include "platform/ui/SpritePainter.h"
#include "platform/ui/SpriteRegistry.h"
#include "platform/ui/SpriteShapes.h"

namespace {

using Picture = SpriteArt::Picture;

// An empty picture means that the name must match no shared one.
struct NameCase {
    const char* name;
    std::optional<Picture> picture;
};

// Shared pictures answer to their exact names only: a name that merely contains one
// ("game/coinrush" holds "coin") is no coin.
TEST(SpriteArtTest, SharedPicturesAreNamedExactlyAndOtherNamesHaveNone) {
    // The misses each try one way to be nearly right: another case, a shared name inside a longer
    // one, a prefix that is not at the start, "skins/" with nothing after it, and a face number
    // beyond the three variants.
    const NameCase cases[] = {
        {"coin", Picture::Coin},
        {"emoji/happy-2", Picture::HappyFace},
        {"emoji/sad-1", Picture::SadFace},
        {"SoundOn", Picture::SoundOn},
        {"SoundOff", Picture::SoundOff},
        {"VibrateOn", Picture::VibrateOn},
        {"VibrateOff", Picture::VibrateOff},
        {"skins/merah-putih", Picture::SkinThumbnail},
        {"bunting", Picture::Bunting},
        {"arrow", Picture::ArrowDown},
        {"Coin", std::nullopt},
        {"game/coinrush", std::nullopt},
        {"game/soundboard", std::nullopt},
        {"game/skinswap", std::nullopt},
        {"myskins/a", std::nullopt},
        {"skins/", std::nullopt},
        {"pointer-arrow", std::nullopt},
        {"emoji/happy-4", std::nullopt},
        {"panel", std::nullopt},
        {"", std::nullopt},
    };
    for (const NameCase& c : cases) EXPECT_EQ(SpriteArt::PictureFor(c.name), c.picture) << c.name;
    EXPECT_FALSE(SpriteArt::Paint("panel", 32, 32));
    EXPECT_FALSE(SpriteArt::Paint("game/coinrush", 32, 32));
}

// A name registered by the game above the engine is painted by its own painting, exactly at that
// name, until it is taken away.
TEST(SpriteArtTest, ARegisteredNameIsPaintedByItsPainting) {
    const Color green = Color::FromHex(0x2E9E5BFFu);
    SpriteRegistry::Register("game/coinrush", [green](SpritePainter& painter) {
        painter.Fill(green, [](Vector2 p) {
            return SpriteShapes::Box(p, {0.5f, 0.5f}, {0.5f, 0.5f});
        });
    });
    const auto painted = SpriteArt::Paint("game/coinrush", 16, 16);
    ASSERT_TRUE(painted);
    // 0x9E is the second byte of 0x2E9E5BFF, its green channel; the last byte, FF, comes back as
    // alpha 255.
    EXPECT_EQ(painted->At(8, 8)[1], 0x9E) << "green, not a coin's gold";
    EXPECT_EQ(painted->At(8, 8)[3], 255);
    EXPECT_FALSE(SpriteArt::Paint("game/coinrus", 16, 16));
    // Registering nullptr removes the painting. The registry is reached through static calls, so a
    // painting left behind could reach other tests, and the one above expects this name to have
    // none.
    SpriteRegistry::Register("game/coinrush", nullptr);
    EXPECT_FALSE(SpriteArt::Paint("game/coinrush", 16, 16));
}

// The raw bytes as a string, which a set can order and compare. A name without a picture gives an
// empty string, which the caller must check for.
std::string Pixels(const char* name) {
    const auto image = SpriteArt::Paint(name, 48, 48);
    return image ? std::string(image->pixels.begin(), image->pixels.end()) : std::string();
}

TEST(SpriteArtTest, ACoinIsARoundGoldPictureWithClearCorners) {
    const auto coin = SpriteArt::Paint("coin", 64, 64);
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->width, 64);
    EXPECT_EQ(coin->At(0, 0)[3], 0);
    EXPECT_EQ(coin->At(63, 63)[3], 0);
    // Middle column, four rows below the top: inside the round edge, though the corners are clear.
    // The bytes widen to int before 80 is added, so the sum cannot wrap.
    const std::uint8_t* rim = coin->At(32, 4);
    EXPECT_EQ(rim[3], 255);
    EXPECT_GT(rim[0], rim[2] + 80) << "gold is far more red than blue";
}

TEST(SpriteArtTest, EveryPictureAndVariantLooksDifferent) {
    // The two skins are painted without a palette of their own, so the name alone has to make them
    // differ.
    const char* names[] = {"coin",        "emoji/happy-1", "emoji/happy-2", "emoji/happy-3",
                           "emoji/sad-1", "emoji/sad-2",   "emoji/sad-3",   "SoundOn",
                           "SoundOff",    "VibrateOn",     "VibrateOff",    "skins/a",
                           "skins/batik", "bunting",       "arrow"};

    std::set<std::string> seen;
    for (const char* name : names) {
        const std::string pixels = Pixels(name);
        ASSERT_FALSE(pixels.empty()) << name;
        // The second part of insert's result is false when the same bytes are already in the set.
        EXPECT_TRUE(seen.insert(pixels).second) << name << " looks like another picture";
    }
}

}  // namespace

TEST(SpriteArtTest, AnArrowPointsDownWithItsTipAtTheBottomMiddle) {
    const auto arrow = SpriteArt::Paint("arrow", 48, 48);
    ASSERT_TRUE(arrow);
    // Rows run top down: wide at the top, a point near the bottom, clear in the bottom corners.
    EXPECT_EQ(arrow->At(24, 20)[3], 255);
    EXPECT_EQ(arrow->At(24, 20)[0], 255) << "white inside, for the image's colour";
    EXPECT_EQ(arrow->At(4, 44)[3], 0);
    EXPECT_EQ(arrow->At(44, 44)[3], 0);
    // Row 42 of 48 is close to the narrow tip, so partial cover is enough here, where row 20 must
    // be solid.
    EXPECT_GT(arrow->At(24, 42)[3], 0);
}

TEST(SpriteArtTest, ASkinThumbnailWearsTheSkinsOwnColours) {
    SpritePalette palette;
    palette.primary = Color::blue();
    palette.secondary = Color::red();
    palette.tertiary = Color::green();
    palette.accent = Color::black();
    palette.variant = static_cast<int>(Headwear::Peci);
    const auto thumbnail = SpriteArt::Paint("skins/batik", 64, 64, palette);
    ASSERT_TRUE(thumbnail);
    auto expect = [&](float x, float y, const Color& colour, const char* what) {
        // Positions are fractions of the picture, cut to whole pixels: 0.27 * 64 = 17.28 reads row
        // 17. The tolerance of 40 leaves room for shades near the palette's colour.
        const std::uint8_t* p = thumbnail->At(static_cast<int>(x * 64), static_cast<int>(y * 64));
        EXPECT_NEAR(p[0], colour.r * 255, 40) << what;
        EXPECT_NEAR(p[1], colour.g * 255, 40) << what;
        EXPECT_NEAR(p[2], colour.b * 255, 40) << what;
    };
    expect(0.5f, 0.5f, Color::blue(), "shirt");
    expect(0.5f, 0.27f, Color::red(), "face");
    expect(0.42f, 0.82f, Color::green(), "trousers");
    expect(0.5f, 0.13f, Color::black(), "peci");
}

// Each headwear changes the picture, so two skins alike but for it still look apart.
TEST(SpriteArtTest, EveryHeadwearLooksDifferent) {
    std::set<std::string> seen;
    // The loop ends at Kerudung, so that must stay the last enumerator; a headwear added after it
    // would go unchecked. The name and size stay the same, which leaves the variant as the only
    // cause of a difference.
    for (int kind = 0; kind <= static_cast<int>(Headwear::Kerudung); ++kind) {
        SpritePalette palette;
        palette.variant = kind;
        const auto image = SpriteArt::Paint("skins/same", 48, 48, palette);
        ASSERT_TRUE(image);
        EXPECT_TRUE(seen.insert(std::string(image->pixels.begin(), image->pixels.end())).second)
            << "headwear " << kind;
    }
}
