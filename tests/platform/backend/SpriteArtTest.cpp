#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/backend/gl/SpriteArt.h"

namespace {

using Picture = SpriteArt::Picture;

struct NameCase {
    const char* name;
    std::optional<Picture> picture;
};

TEST(SpriteArtTest, NamesAreMatchedLooselyAndUnknownOnesHaveNoPicture) {
    const NameCase cases[] = {
        {"coin", Picture::Coin},
        {"Coin", Picture::Coin},
        {"emoji/happy-2", Picture::HappyFace},
        {"Happy3", Picture::HappyFace},
        {"emoji/sad-1", Picture::SadFace},
        {"SoundOn", Picture::SoundOn},
        {"sound_off", Picture::SoundOff},
        {"VibrateOn", Picture::VibrateOn},
        {"VibrateOff", Picture::VibrateOff},
        {"skins/merah-putih", Picture::SkinThumbnail},
        {"arrow", Picture::ArrowDown},
        {"pointer-arrow", Picture::ArrowDown},
        {"panel", std::nullopt},
        {"", std::nullopt},
    };
    for (const NameCase& c : cases) EXPECT_EQ(SpriteArt::PictureFor(c.name), c.picture) << c.name;
    EXPECT_FALSE(SpriteArt::Paint("panel", 32, 32));
}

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
    const std::uint8_t* rim = coin->At(32, 4);
    EXPECT_EQ(rim[3], 255);
    EXPECT_GT(rim[0], rim[2] + 80) << "gold is far more red than blue";
}

TEST(SpriteArtTest, EveryPictureAndVariantLooksDifferent) {
    const char* names[] = {"coin",       "happy1",  "happy2",      "happy3",   "sad1",
                           "sad2",       "sad3",    "SoundOn",     "SoundOff", "VibrateOn",
                           "VibrateOff", "skins/a", "skins/batik", "arrow"};
    std::set<std::string> seen;
    for (const char* name : names) {
        const std::string pixels = Pixels(name);
        ASSERT_FALSE(pixels.empty()) << name;
        EXPECT_TRUE(seen.insert(pixels).second) << name << " looks like another picture";
    }
    EXPECT_EQ(Pixels("emoji/happy-2"), Pixels("Happy2"));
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
    EXPECT_GT(arrow->At(24, 42)[3], 0);
}

TEST(SpriteArtTest, ASkinThumbnailWearsTheSkinsOwnColours) {
    const auto thumbnail = SpriteArt::Paint("skins/batik", 64, 64, Color::blue(), Color::red());
    ASSERT_TRUE(thumbnail);
    // The outfit fills the lower middle, the head sits above it.
    const std::uint8_t* outfit = thumbnail->At(32, 45);
    EXPECT_GT(outfit[2], 200);
    EXPECT_LT(outfit[0], 60);
    const std::uint8_t* face = thumbnail->At(32, 19);
    EXPECT_GT(face[0], 200);
    EXPECT_LT(face[2], 60);
}
