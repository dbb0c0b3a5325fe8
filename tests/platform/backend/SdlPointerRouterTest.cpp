/*
 * Feeds window mouse positions to the pointer router and checks where each press ends up: in the
 * engine's Input or on a control of an overlay. The fixture joins a headless engine, the desktop
 * ads and leaderboards, the overlays that show them, and the router that stands between. An
 * overlay control reacts during the router call itself, while the tests read Input after a Frame
 * has run. Window y grows downward from the top and screen y upward from the bottom, so nearly
 * every test crosses that flip.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/SdlOverlays.h"
#include "platform/backend/SdlPointerRouter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Service.h"
#include "platform/services/DesktopAds.h"
#include "platform/services/DesktopGameServices.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kWidth = 405;
constexpr int kHeight = 810;

class SdlPointerRouterTest : public ::testing::Test {
protected:
    SdlPointerRouterTest() {
        Service<AdsService>::Install(&ads);
        Service<GameServices>::Install(&gameServices);
        // Window size and pixel size are equal here, so one window unit is one pixel unless a test
        // sets another geometry.
        router.SetGeometry(kWidth, kHeight, kWidth, kHeight);
        overlays.Refresh(Vector2(kWidth, kHeight));
        ads.Advance(DesktopAds::kLoadSeconds);
    }
    // The destructor's body runs before the members go, so the services stop pointing at ads and
    // gameServices while both still exist.
    ~SdlPointerRouterTest() override {
        Service<AdsService>::Install(nullptr);
        Service<GameServices>::Install(nullptr);
    }

    // Brings the overlays up to date and then runs one engine frame, in which the presses made
    // before the call become visible in Input.
    void Frame() {
        overlays.Refresh(Vector2(kWidth, kHeight));
        backend.RunFrame();
    }
    // A click at a screen point, given in the window's own top-left coordinates.
    void ClickScreen(Vector2 screen) {
        // The router's flip turned round: on 810 rows, screen row 0 is window row 809 and screen
        // row 809 is window row 0.
        const float windowY = kHeight - 1 - screen.y;
        router.Press(screen.x, windowY);
        router.Release(screen.x, windowY);
    }

    Engine engine;
    HeadlessBackend backend{engine, 0.02f};
    TempFolder data;
    DesktopAds ads;
    DesktopGameServices gameServices{data.path()};
    SdlOverlays overlays;
    // Built from the engine's input and the overlays, so it has to be declared after both.
    SdlPointerRouter router{engine.input(), overlays};
};

// The window's size in its own units, its size in pixels, a point in window units, and the screen
// pixel that point must become.
struct MappingCase {
    int windowWidth, windowHeight, pixelWidth, pixelHeight;
    float windowX, windowY;
    Vector2 screen;
};

TEST_F(SdlPointerRouterTest, WindowPointsBecomeScreenPixelsFromTheBottomLeft) {
    // The high-density row shows that the flip belongs before the scaling: (810 - 1 - 10) * 2 =
    // 1598. Scaling first would give 1620 - 1 - 20 = 1599, one pixel off.
    const MappingCase cases[] = {
        {405, 810, 405, 810, 0, 0, {0, 809}},  // the top-left pixel is the top row
        {405, 810, 405, 810, 0, 809, {0, 0}},  // the bottom row is row 0
        {405, 810, 405, 810, 200, 100, {200, 709}},
        {810, 405, 810, 405, 800, 400, {800, 4}},     // landscape
        {405, 810, 810, 1620, 100, 10, {200, 1598}},  // a high-density display: 2 pixels a unit
    };
    for (const MappingCase& c : cases) {
        router.SetGeometry(c.windowWidth, c.windowHeight, c.pixelWidth, c.pixelHeight);
        const Vector2 p = router.ToScreen(c.windowX, c.windowY);
        EXPECT_FLOAT_EQ(p.x, c.screen.x) << c.windowX << ", " << c.windowY;
        EXPECT_FLOAT_EQ(p.y, c.screen.y) << c.windowX << ", " << c.windowY;
    }
}

// Window row 700 becomes 810 - 1 - 700 = 109, and 600 becomes 209. PointerDown holds for the frame
// of the press only, while PointerHeld lasts until the release.
TEST_F(SdlPointerRouterTest, PressMoveAndReleaseReachTheEngineWithYFlipped) {
    router.Press(100, 700);
    Frame();
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), Vector2(100, 109));
    router.Move(150, 600);
    Frame();
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_EQ(Input::PointerPosition(), Vector2(150, 209));
    router.Release(150, 600);
    Frame();
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_FALSE(Input::PointerHeld());
}

TEST_F(SdlPointerRouterTest, ACoveringAdKeepsThePointerFromTheGame) {
    ads.ShowInterstitial();
    ASSERT_TRUE(overlays.CoversScreen());
    // Moves are withheld as well as presses: had this one passed, the pointer would stand at (10,
    // 799) and not at zero.
    router.Move(10, 10);
    router.Press(200, 400);
    router.Release(200, 400);
    Frame();
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_FALSE(Input::PointerUp());
    EXPECT_EQ(Input::PointerPosition(), Vector2::zero());
    EXPECT_TRUE(ads.InterstitialShowing()) << "a click away from the close button closes nothing";
}

// A press that began in the game belongs to the game until it is released, even under an ad that
// covers the screen. Otherwise the game would never see PointerUp and would think the finger still
// down.
TEST_F(SdlPointerRouterTest, AHeldPressKeepsGoingToTheGameWhenAnAdOpens) {
    router.Press(100, 700);
    Frame();
    ads.ShowRewardedVideo();
    router.Move(120, 700);
    router.Release(120, 700);
    Frame();
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), Vector2(120, 109));
}

TEST_F(SdlPointerRouterTest, TheBannerTakesPressesOnItAndLeavesTheRestToTheGame) {
    ads.ShowBanner(BannerPosition::Bottom);
    const Rect banner = *overlays.BannerRect();
    EXPECT_EQ(banner.y, 0.0f);
    EXPECT_FLOAT_EQ(banner.width, kWidth);
    ClickScreen(banner.center());
    Frame();
    EXPECT_FALSE(Input::PointerDown());
    // Five pixels above the banner's upper edge. Press and release both come before the frame, and
    // the game must still see the press.
    ClickScreen(Vector2(200, banner.yMax() + 5));
    Frame();
    EXPECT_TRUE(Input::PointerDown());
    ads.ShowBanner(BannerPosition::Top);
    EXPECT_FLOAT_EQ(overlays.BannerRect()->yMax(), kHeight);
}

TEST_F(SdlPointerRouterTest, TheInterstitialClosesFromItsCloseButton) {
    ads.ShowInterstitial();
    ClickScreen(overlays.CloseButtonRect().center());
    EXPECT_FALSE(ads.InterstitialShowing());
    EXPECT_FALSE(overlays.CoversScreen());
}

TEST_F(SdlPointerRouterTest, ThePressAndTheReleaseMustBothLandOnAControl) {
    ads.ShowInterstitial();
    const Vector2 close = overlays.CloseButtonRect().center();
    // A press only marks the control. It works when the release lands on it too, and a release
    // elsewhere clears the mark.
    router.Press(close.x, kHeight - 1 - close.y);
    EXPECT_EQ(overlays.pressed(), SdlOverlays::Control::CloseInterstitial);
    router.Release(10, 400);
    EXPECT_TRUE(ads.InterstitialShowing());
    EXPECT_EQ(overlays.pressed(), SdlOverlays::Control::None);
}

TEST_F(SdlPointerRouterTest, SkippingTheRewardedVideoPaysNothing) {
    int completed = 0, skipped = 0;
    ads.AddRewardedVideoCompletedListener([&](auto, auto) { ++completed; });
    ads.AddRewardedVideoSkippedListener([&](auto, auto) { ++skipped; });
    ads.ShowRewardedVideo();
    ClickScreen(overlays.CloseButtonRect().center() - Vector2(0, 200));
    ClickScreen(overlays.SkipButtonRect().center());
    EXPECT_FALSE(ads.RewardedVideoPlaying());
    // No time passes here, but a callback held back until the next Advance would be counted before
    // the checks.
    ads.Advance(0.0f);
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(completed, 0);
}

TEST_F(SdlPointerRouterTest, TheLeaderboardsShowTheirEntriesAndCloseFromTheirButton) {
    gameServices.Initialize();
    // Two scores under one name give one entry that keeps the higher, 42, although 17 was reported
    // later.
    gameServices.ReportScore(42, "Bakiak");
    gameServices.ReportScore(17, "Bakiak");
    gameServices.Initialize();
    gameServices.ShowLeaderboards();
    // The entries are read before any Frame, so the overlays have to be refreshed by hand.
    overlays.Refresh(Vector2(kWidth, kHeight));
    ASSERT_TRUE(overlays.CoversScreen());
    ASSERT_EQ(overlays.leaderboardEntries().size(), 1u);
    EXPECT_EQ(overlays.leaderboardEntries()[0].bestScore, 42);
    router.Press(200, 400);
    router.Release(200, 400);
    Frame();
    EXPECT_FALSE(Input::PointerDown());
    ClickScreen(overlays.LeaderboardCloseRect().center());
    EXPECT_FALSE(gameServices.OverlayVisible());
}

TEST_F(SdlPointerRouterTest, WithoutDesktopServicesNothingIsOverTheGame) {
    Service<AdsService>::Install(nullptr);
    Service<GameServices>::Install(nullptr);
    overlays.Refresh(Vector2(kWidth, kHeight));
    EXPECT_FALSE(overlays.CoversScreen());
    EXPECT_FALSE(overlays.BannerRect());
    router.Press(5, 5);
    Frame();
    EXPECT_TRUE(Input::PointerDown());
}

// A click that works a control is told to the listener (a recording keeps it), and the same
// control worked without a window, as a replay works it, does what the click did.
TEST_F(SdlPointerRouterTest, AClickOnAControlIsToldAndWorksTheSameWithoutTheWindow) {
    std::vector<SdlOverlays::Control> told;
    // The listener holds a reference to a local, while the overlays live on in the fixture, so no
    // click may follow the test's body.
    overlays.SetClickListener([&told](SdlOverlays::Control control) { told.push_back(control); });
    ads.ShowInterstitial();
    ClickScreen(Vector2(10, 400));
    EXPECT_TRUE(told.empty()) << "a click beside every control works none";
    ClickScreen(overlays.CloseButtonRect().center());
    EXPECT_EQ(told, std::vector<SdlOverlays::Control>{SdlOverlays::Control::CloseInterstitial});

    // Load time passes again so that a second interstitial can open; the ASSERT confirms it before
    // Click is tried.
    ads.Advance(DesktopAds::kLoadSeconds);
    ads.ShowInterstitial();
    ASSERT_TRUE(ads.InterstitialShowing());
    // Click is static and takes only the control: no position, press or router is involved.
    SdlOverlays::Click(SdlOverlays::Control::CloseInterstitial);
    EXPECT_FALSE(ads.InterstitialShowing());
    gameServices.Initialize();
    gameServices.ShowLeaderboards();
    ASSERT_TRUE(gameServices.OverlayVisible());
    SdlOverlays::Click(SdlOverlays::Control::CloseLeaderboards);
    EXPECT_FALSE(gameServices.OverlayVisible());
}

}  // namespace
