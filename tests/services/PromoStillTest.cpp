/*
 * Checks that a painted still follows a game's own colours when it has them and its name when it
 * has none, and that catalogue text delivers those colours. A game entry is painted into a fresh
 * texture, whose RGBA bytes are then compared whole or counted by exact colour. The last test
 * paints nothing: it reads JSON text, where one bad colour leaves no value, just a problem that
 * names its place.
 */
#include "services/PromoStill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/ui/Texture2D.h"
#include "services/AdsJsonData.h"

namespace {

AdsVideoData Game(const std::string& name, std::vector<Color> colors = {}) {
    AdsVideoData game;
    game.name = name;
    game.colors = std::move(colors);
    return game;
}

std::vector<std::uint8_t> Still(const AdsVideoData& game) {
    Texture2D picture;
    PromoStill::Paint(game, picture);
    EXPECT_EQ(picture.width(), PromoStill::kWidth);
    EXPECT_EQ(picture.height(), PromoStill::kHeight);
    return picture.pixels();
}

// The share of the still's pixels that are exactly `color`.
double Share(const std::vector<std::uint8_t>& pixels, std::uint32_t rgb) {
    std::size_t count = 0;
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        // Packs the first three bytes as 0xRRGGBB, so 0x1D, 0x70, 0xA2 become 0x1D70A2; alpha is
        // checked apart, on the next line.
        const std::uint32_t pixel = pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2];
        count += pixel == rgb && pixels[i + 3] == 255;
    }
    return static_cast<double>(count) / static_cast<double>(pixels.size() / 4);
}

TEST(PromoStillTest, AGameIsPaintedInItsOwnColoursTheSameEveryTime) {
    const AdsVideoData sea =
        Game("Laut", {Color::FromHex(0x1D70A2FFu), Color::FromHex(0xD6BE96FFu)});
    // Shares its name with the entry above, so a difference between the two stills can come from
    // the colours alone.
    const AdsVideoData wood =
        Game("Laut", {Color::FromHex(0x8D5524FFu), Color::FromHex(0x6AA84FFFu)});
    const std::vector<std::uint8_t> first = Still(sea);
    EXPECT_EQ(Still(sea), first);
    EXPECT_NE(Still(wood), first);
    EXPECT_GT(Share(first, 0x1D70A2), 0.05) << "the main colour fills the land";
    EXPECT_EQ(Share(first, 0x8D5524), 0.0);
    EXPECT_GT(Share(Still(wood), 0x8D5524), 0.05);
}

TEST(PromoStillTest, AGameWithoutColoursGetsAPaletteByItsNameAndEveryPixelIsOpaque) {
    const std::vector<std::uint8_t> named = Still(Game("Panjat Pinang"));
    EXPECT_EQ(Still(Game("Panjat Pinang")), named);
    // Starts at the first alpha byte and steps by pixel; on failure i / 4 gives the pixel's index,
    // so byte 7 reports pixel 1.
    for (std::size_t i = 3; i < named.size(); i += 4) ASSERT_EQ(named[i], 255) << i / 4;
    // Two names may land on the same palette, so it is enough that one of the four differs.
    bool anyOther = false;
    for (const char* other : {"Tarik Tambang", "Makan Kerupuk", "Egrang", "Gebuk Bantal"})
        anyOther |= Still(Game(other)) != named;
    EXPECT_TRUE(anyOther);
}

TEST(PromoStillTest, ACatalogueEntryCarriesUpToFourColoursAndABadOneRefusesTheText) {
    const ContentResult<AdsJsonData> read = ReadAdsJsonData(
        R"({"promote_assets": [{"id": 1, "name": "A", "colors": ["#1D70A2", "#D6BE96CC"]}]})",
        "catalogue");
    ASSERT_TRUE(read.value);
    // Six digits get full alpha, FF, while eight bring their own, here CC.
    EXPECT_EQ(read.value->promote_assets.at(0).colors,
              (std::vector<Color>{Color::FromHex(0x1D70A2FFu), Color::FromHex(0xD6BE96CCu)}));
    struct Case {
        const char* colors;
        const char* problem;
    };
    const Case refused[] = {
        {R"(["blue"])",
         "catalogue: promote_assets[0].colors[0]: must be a colour like \"#RRGGBB\""},
        {R"(["#12345"])",
         "catalogue: promote_assets[0].colors[0]: must be a colour like \"#RRGGBB\""},
        {R"(["#GG0000"])",
         "catalogue: promote_assets[0].colors[0]: must be a colour like \"#RRGGBB\""},
        {R"(["#000000", "#000000", "#000000", "#000000", "#000000"])",
         "catalogue: promote_assets[0].colors: has 5 entries, at most 4 are allowed"},
    };
    for (const Case& c : refused) {
        // The entry leaves out its name on purpose of brevity: the one problem expected is about
        // the colours, so a missing name must not add a second.
        const std::string text =
            std::string(R"({"promote_assets": [{"id": 1, "colors": )") + c.colors + "}]}";
        const ContentResult<AdsJsonData> bad = ReadAdsJsonData(text, "catalogue");
        EXPECT_FALSE(bad.value) << c.colors;
        EXPECT_EQ(bad.problems, std::vector<std::string>{c.problem}) << c.colors;
    }
}

}  // namespace
