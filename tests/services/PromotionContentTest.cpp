#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/storage/ContainedPath.h"
#include "platform/storage/ContentFolder.h"
#include "platform/video/VideoDecoder.h"
#include "scenes/GameRegistry.h"
#include "services/AdsJsonData.h"

namespace {

// The panel's name label holds this many characters at its size.
constexpr std::size_t kLongestName = 14;

ContentResult<AdsJsonData> BuiltInCatalogue() {
    std::ifstream in(ContentPath("promo/catalogue.json"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadAdsJsonData(text, "promo/catalogue.json");
}

// A name as a package identifier ends in it: "Paku Botol" becomes "pakubotol".
std::string Squeezed(const std::string& name) {
    std::string squeezed;
    for (const char c : name) {
        if (c != ' ') squeezed += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return squeezed;
}

TEST(PromotionContentTest, TheBuiltInCatalogueAndItsClipsAreSound) {
    const ContentResult<AdsJsonData> catalogue = BuiltInCatalogue();
    for (const std::string& problem : catalogue.problems) ADD_FAILURE() << problem;
    ASSERT_TRUE(catalogue.value);
    ASSERT_FALSE(catalogue.value->promote_assets.empty());
    std::set<int> ids;
    for (const AdsVideoData& entry : catalogue.value->promote_assets) {
        SCOPED_TRACE(entry.name);
        EXPECT_TRUE(ids.insert(entry.id).second);
        // The opening shows an id from 0 to 6.
        EXPECT_GE(entry.id, 0);
        EXPECT_LE(entry.id, 6);
        EXPECT_FALSE(entry.name.empty());
        EXPECT_LE(entry.name.size(), kLongestName);
        EXPECT_FALSE(entry.bundle_id.empty());
        const auto clip = ContainedPath(ContentPath("promo/videos"), entry.file_path);
        ASSERT_TRUE(clip);
        VideoDecoder decoder;
        ASSERT_TRUE(decoder.Open(*clip, {})) << decoder.error();
        EXPECT_EQ(decoder.width() * 9, decoder.height() * 16);
    }
}

// The panel under the hub's cards promotes the festival's other games, never one of the cards
// above it; and every id the opening may pick, 0 to 6, names one, so the panel shows a game
// from the start.
TEST(PromotionContentTest, TheBuiltInCatalogueNeverPromotesAGameOfTheHub) {
    const ContentResult<AdsJsonData> catalogue = BuiltInCatalogue();
    ASSERT_TRUE(catalogue.value);
    std::set<int> ids;
    for (const AdsVideoData& entry : catalogue.value->promote_assets) {
        ids.insert(entry.id);
        for (const GameEntry& game : RegisteredGames()) {
            EXPECT_NE(Squeezed(entry.name), Squeezed(game.caption)) << entry.name;
            EXPECT_FALSE(entry.bundle_id.ends_with("." + Squeezed(game.caption)))
                << entry.bundle_id;
            EXPECT_FALSE(entry.bundle_id.ends_with("." + game.id)) << entry.bundle_id;
        }
    }
    EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
}

}  // namespace
