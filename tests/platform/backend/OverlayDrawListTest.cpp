/*
 * Turns the ad and leaderboard overlays into draw commands and reads them back as a player would:
 * which words appear, in what order, and whether each stands out from what lies behind it. Draws
 * refreshes the overlays for the fixed screen size and collects their draws, and ReadTexts walks
 * that list in paint order. The overlays are handed no service directly, so the fixture installs
 * the ads and the game services before use and removes them at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/backend/SdlOverlays.h"
#include "platform/backend/gl/OverlayDrawList.h"
#include "platform/engine/Service.h"
#include "platform/services/DesktopAds.h"
#include "platform/services/DesktopGameServices.h"
#include "tests/support/Contrast.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr float kWidth = 405.0f;
constexpr float kHeight = 810.0f;

// The smallest rectangle round all the vertices. It starts from the first one, so the list must
// not be empty; ReadTexts skips empty draws before calling.
Rect BoundsOf(const std::vector<UiVertex>& triangles) {
    float x0 = triangles.front().x, y0 = triangles.front().y, x1 = x0, y1 = y0;
    for (const UiVertex& v : triangles) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

// What the platform's overlays put before the player: the test ads and the leaderboards.
class OverlayDrawListTest : public ::testing::Test {
protected:
    OverlayDrawListTest() {
        Service<AdsService>::Install(&ads);
        Service<GameServices>::Install(&gameServices);
        // Ads need load time before they can be shown, so the clock is moved on by exactly that
        // much.
        ads.Advance(DesktopAds::kLoadSeconds);
    }
    ~OverlayDrawListTest() override {
        Service<AdsService>::Install(nullptr);
        Service<GameServices>::Install(nullptr);
    }

    std::vector<UiDraw> Draws() {
        overlays.Refresh(Vector2(kWidth, kHeight));
        std::vector<UiDraw> draws;
        OverlayDrawList::Collect(overlays, draws);
        return draws;
    }

    // The texts drawn, each checked against the box drawn last under its middle: 4.5:1, or
    // 3:1 for a text of 24 layout units and more.
    std::vector<std::string> ReadTexts() {
        const std::vector<UiDraw> draws = Draws();
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < draws.size(); ++i) {
            if (!draws[i].isLabel) continue;
            const UiLabel& label = draws[i].label;
            texts.push_back(label.text);
            Contrast::Backdrop backdrop;
            // Only draws earlier in the list can lie behind label i. They are added in paint
            // order, so a later box covers an earlier one.
            for (std::size_t j = 0; j < i; ++j) {
                if (draws[j].isLabel || draws[j].triangles.empty()) continue;
                if (BoundsOf(draws[j].triangles).Contains(label.box.center()))
                    backdrop.Cover(draws[j].color);
            }
            // The cast cuts off the fraction: with a unit of 1.5, 36 pixels are 24 units, but 35
            // pixels are 23 and fall under the stricter ratio.
            const int units =
                static_cast<int>(static_cast<float>(label.pixelSize) / overlays.unit());
            // EXPECT is needed here, as gtest's ASSERT cannot be used in a function that returns a
            // value.
            EXPECT_GE(Contrast::WorstRatio(draws[i].color, backdrop),
                      Contrast::RequiredRatio(units))
                << "\"" << label.text << "\" does not stand out";
        }
        return texts;
    }

    TempFolder data;
    DesktopAds ads;
    DesktopGameServices gameServices{data.path()};
    SdlOverlays overlays;
};

// Every word the test ads and the leaderboards show is the player's own language.
TEST_F(OverlayDrawListTest, TheAdsAndTheLeaderboardsSpeakIndonesian) {
    ads.ShowBanner(BannerPosition::Bottom);
    EXPECT_EQ(ReadTexts(), std::vector<std::string>{"Iklan uji: banner"});
    ads.ShowInterstitial();
    // The banner stays in the list under the full-screen ad, so its text still comes first.
    EXPECT_EQ(ReadTexts(), (std::vector<std::string>{"Iklan uji: banner", "Iklan uji layar penuh",
                                                     "Tutup dengan tombol di pojok", "X"}));
    ads.CloseInterstitial();
    ads.HideBanner();
    ads.Advance(DesktopAds::kLoadSeconds);
    ads.ShowRewardedVideo();
    EXPECT_EQ(ReadTexts(),
              (std::vector<std::string>{"Video berhadiah", "Hadiah dalam 5 detik", "Lewati"}));
    ads.SkipRewardedVideo();

    gameServices.Initialize();
    gameServices.ShowLeaderboards();
    EXPECT_EQ(ReadTexts(), (std::vector<std::string>{"Papan Peringkat", "Belum ada skor", "X"}));
}

}  // namespace
