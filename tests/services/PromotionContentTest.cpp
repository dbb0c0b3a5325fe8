/*
 * Reads the promotion catalogue that ships with the game and checks the content itself: ids, name
 * lengths, bundle ids and clips. Each clip is opened with the video decoder, so a missing or
 * undecodable file fails the test as well as a wrong entry.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "platform/storage/ContainedPath.h"
#include "platform/storage/ContentFolder.h"
#include "platform/video/VideoDecoder.h"
#include "services/AdsJsonData.h"

namespace {

// The panel's name label holds this many characters at its size.
constexpr std::size_t kLongestName = 14;

TEST(PromotionContentTest, TheBuiltInCatalogueAndItsClipsAreSound) {
    std::ifstream in(ContentPath("promo/catalogue.json"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const ContentResult<AdsJsonData> catalogue = ReadAdsJsonData(text, "promo/catalogue.json");
    // Reports each problem before the assertion below can end the test.
    for (const std::string& problem : catalogue.problems) ADD_FAILURE() << problem;
    ASSERT_TRUE(catalogue.value);
    ASSERT_FALSE(catalogue.value->promote_assets.empty());
    std::set<int> ids;
    for (const AdsVideoData& entry : catalogue.value->promote_assets) {
        SCOPED_TRACE(entry.name);
        // The second member of the result is false when the id is already in the set, so a
        // duplicate fails here.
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
        // Compares products to test for 16:9 without rounding: 1280 by 720 gives 11520 on both
        // sides.
        EXPECT_EQ(decoder.width() * 9, decoder.height() * 16);
    }
}

}  // namespace
