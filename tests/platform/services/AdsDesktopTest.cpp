#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/services/DesktopAds.h"

namespace {

// What the rewarded-video listeners heard, in order.
class VideoEnds {
public:
    // The listeners keep a pointer to this object, so it must stay in place for as long as the ads
    // may still report.
    explicit VideoEnds(AdsService& ads) {
        ads.AddRewardedVideoCompletedListener(Record("completed"));
        ads.AddRewardedVideoSkippedListener(Record("skipped"));
    }
    const std::vector<std::string>& Heard() const { return heard_; }

private:
    AdsService::RewardedVideoListener Record(std::string what) {
        // The label is captured by value because the parameter is gone by the time an event
        // arrives. The views are copied into strings, so nothing kept here depends on how long the
        // ads hold their text.
        return [this, what](std::string_view network, std::string_view placement) {
            heard_.push_back(what + " " + std::string(network) + " / " + std::string(placement));
        };
    }
    std::vector<std::string> heard_;
};

const std::string kCompleted =
    std::string("completed ") + DesktopAds::kNetwork + " / " + DesktopAds::kRewardedPlacement;
const std::string kSkipped =
    std::string("skipped ") + DesktopAds::kNetwork + " / " + DesktopAds::kRewardedPlacement;

// Ads whose first load has finished.
void FinishLoading(DesktopAds& ads) {
    ads.Advance(DesktopAds::kLoadSeconds);
}

TEST(DesktopAdsTest, FullScreenAdsBecomeReadyAfterAShortLoad) {
    DesktopAds ads;
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_FALSE(ads.IsRewardedVideoReady());
    // Two half steps show that loading time adds up over calls and that half of it is not enough.
    ads.Advance(DesktopAds::kLoadSeconds * 0.5f);
    EXPECT_FALSE(ads.IsInterstitialReady());
    ads.Advance(DesktopAds::kLoadSeconds * 0.5f);
    EXPECT_TRUE(ads.IsInterstitialReady());
    EXPECT_TRUE(ads.IsRewardedVideoReady());
    EXPECT_FALSE(ads.CoversScreen());
}

TEST(DesktopAdsTest, RewardedVideoCountsDownThenCompletesOnce) {
    LogCapture log;
    DesktopAds ads;
    VideoEnds ends(ads);
    FinishLoading(ads);

    ads.ShowRewardedVideo();
    EXPECT_TRUE(ads.RewardedVideoPlaying());
    EXPECT_TRUE(ads.CoversScreen());
    EXPECT_FLOAT_EQ(ads.RewardedVideoSecondsLeft(), DesktopAds::kRewardedVideoSeconds);
    EXPECT_FALSE(ads.IsRewardedVideoReady());
    EXPECT_FALSE(ads.IsInterstitialReady());  // one full-screen ad at a time

    ads.Advance(2.0f);
    EXPECT_FLOAT_EQ(ads.RewardedVideoSecondsLeft(), DesktopAds::kRewardedVideoSeconds - 2.0f);
    // Stops a tenth of a second before the end; the next step of 0.2 runs past it, and the time
    // left must then read zero, not a negative number.
    ads.Advance(DesktopAds::kRewardedVideoSeconds - 2.0f - 0.1f);
    EXPECT_TRUE(ads.RewardedVideoPlaying());
    EXPECT_TRUE(ends.Heard().empty());

    ads.Advance(0.2f);
    EXPECT_EQ(ends.Heard(), std::vector<std::string>{kCompleted});
    EXPECT_FALSE(ads.RewardedVideoPlaying());
    EXPECT_FALSE(ads.CoversScreen());
    EXPECT_FLOAT_EQ(ads.RewardedVideoSecondsLeft(), 0.0f);

    // The next video loads afresh; nothing more is raised meanwhile.
    EXPECT_FALSE(ads.IsRewardedVideoReady());
    ads.Advance(DesktopAds::kLoadSeconds);
    EXPECT_TRUE(ads.IsRewardedVideoReady());
    // A loaded video that nobody shows must not produce another event, however long it waits.
    ads.Advance(30.0f);
    EXPECT_EQ(ends.Heard().size(), 1u);
}

TEST(DesktopAdsTest, SkippingEndsTheVideoAndIsHeardOnTheNextFrameOnly) {
    DesktopAds ads;
    VideoEnds ends(ads);
    FinishLoading(ads);
    ads.ShowRewardedVideo();
    ads.Advance(1.0f);

    ads.SkipRewardedVideo();
    EXPECT_FALSE(ads.RewardedVideoPlaying());
    EXPECT_FALSE(ads.CoversScreen());
    EXPECT_TRUE(ends.Heard().empty());  // events wait for the frame loop
    // A step of zero seconds is enough to deliver the waiting event, since delivery depends on the
    // call and not on time passing.
    ads.Advance(0.0f);
    EXPECT_EQ(ends.Heard(), std::vector<std::string>{kSkipped});

    // Long enough for the full countdown, so a skipped video that kept running would also be heard
    // as completed.
    ads.Advance(DesktopAds::kRewardedVideoSeconds * 2.0f);
    ads.SkipRewardedVideo();  // nothing is playing
    ads.Advance(0.0f);
    EXPECT_EQ(ends.Heard(), std::vector<std::string>{kSkipped});
}

TEST(DesktopAdsTest, InterstitialStaysUntilClosedThenLoadsAgain) {
    DesktopAds ads;
    FinishLoading(ads);
    ads.ShowInterstitial();
    EXPECT_TRUE(ads.InterstitialShowing());
    EXPECT_TRUE(ads.CoversScreen());
    // The video has finished loading; it is held back just because the interstitial covers the
    // screen.
    EXPECT_FALSE(ads.IsRewardedVideoReady());
    // Unlike a rewarded video, an interstitial has no countdown: time alone never closes it.
    ads.Advance(60.0f);
    EXPECT_TRUE(ads.InterstitialShowing());

    ads.CloseInterstitial();
    EXPECT_FALSE(ads.InterstitialShowing());
    EXPECT_FALSE(ads.CoversScreen());
    EXPECT_FALSE(ads.IsInterstitialReady());
    // Closing makes the video available again at once, because it was blocked and not used up. The
    // interstitial was used and has to load anew.
    EXPECT_TRUE(ads.IsRewardedVideoReady());
    ads.Advance(DesktopAds::kLoadSeconds);
    EXPECT_TRUE(ads.IsInterstitialReady());
}

TEST(DesktopAdsTest, AnAdThatIsNotReadyIsNotShown) {
    LogCapture log;
    DesktopAds ads;
    ads.ShowInterstitial();
    ads.ShowRewardedVideo();
    EXPECT_FALSE(ads.CoversScreen());
    EXPECT_EQ(log.Count("desktop ads: no interstitial ready"), 1);
    EXPECT_EQ(log.Count("desktop ads: no rewarded video ready"), 1);

    FinishLoading(ads);
    ads.ShowRewardedVideo();
    ads.ShowInterstitial();  // the video still covers the screen
    EXPECT_FALSE(ads.InterstitialShowing());
    // One refusal came from before loading and one from the covered screen; both log the same
    // message.
    EXPECT_EQ(log.Count("desktop ads: no interstitial ready"), 2);
}

TEST(DesktopAdsTest, BannerKeepsItsPlaceUntilHidden) {
    DesktopAds ads;
    EXPECT_FALSE(ads.BannerVisible());
    // The second pass moves a banner that is already visible, without hiding it first. A banner
    // does not count as covering the screen.
    for (BannerPosition position : {BannerPosition::Top, BannerPosition::Bottom}) {
        ads.ShowBanner(position);
        EXPECT_TRUE(ads.BannerVisible());
        EXPECT_EQ(ads.BannerPlace(), position);
        EXPECT_FALSE(ads.CoversScreen());
    }
    ads.HideBanner();
    EXPECT_FALSE(ads.BannerVisible());
}

TEST(DesktopAdsTest, AttachedAdsCountTheEngineFramesAndDeliverRightAfterInput) {
    Engine engine;
    HeadlessBackend backend(engine, 0.25f);
    DesktopAds ads;
    ads.AttachTo(engine);
    std::vector<std::uint64_t> heardWithClockAt;
    ads.AddRewardedVideoCompletedListener([&](std::string_view, std::string_view) {
        heardWithClockAt.push_back(Time::frameCount());
    });

    // Each frame advances the ads by the frame before it, and the first frame has none.
    backend.RunFrames(4);
    EXPECT_FALSE(ads.IsRewardedVideoReady());
    backend.RunFrame();
    ASSERT_TRUE(ads.IsRewardedVideoReady());

    ads.ShowRewardedVideo();
    // The video is shown between frames and each following frame takes 0.25 s off it, so this many
    // frames end the countdown exactly. Running one fewer first shows that it is not reported
    // early.
    const int countdownFrames = static_cast<int>(DesktopAds::kRewardedVideoSeconds / 0.25f);
    backend.RunFrames(countdownFrames - 1);
    EXPECT_TRUE(heardWithClockAt.empty());
    const std::uint64_t clockBeforeLastFrame = Time::frameCount();
    backend.RunFrame();
    // Heard within that frame, before its clock moved on, so before any Update of it.
    EXPECT_EQ(heardWithClockAt, std::vector<std::uint64_t>{clockBeforeLastFrame});
}

TEST(DesktopAdsTest, HookFallsSilentOnceTheAdsAreGone) {
    Engine engine;
    HeadlessBackend backend(engine, 0.1f);
    {
        auto ads = std::make_unique<DesktopAds>();
        ads->AttachTo(engine);
        backend.RunFrames(3);
    }
    backend.RunFrames(3);
    EXPECT_EQ(Time::frameCount(), 6u);
}

}  // namespace
