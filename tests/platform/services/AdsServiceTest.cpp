/*
 * Checks how rewarded video outcomes reach their listeners, with a fake standing in for an ad
 * network. Listeners built by Recorder append to a shared vector, the fake is told to complete or
 * skip a video, and the vector is compared with what should have been heard. Completed and skipped
 * events have separate listener lists, and the id returned on adding is the key for removal. The
 * last test covers the fake's own request records and readiness flags.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fakes/FakeAds.h"
#include "platform/services/Ads.h"

namespace {

struct Heard {
    std::string who;
    std::string network;
    std::string placement;

    bool operator==(const Heard&) const = default;
};

// The listener holds a reference to the vector, which must therefore outlive every event sent to
// it. The label is copied, and the views are turned into strings so that the record does not
// depend on the caller's text.
AdsService::RewardedVideoListener Recorder(std::vector<Heard>& heard, std::string who) {
    return [&heard, who](std::string_view network, std::string_view placement) {
        heard.push_back({who, std::string(network), std::string(placement)});
    };
}

TEST(AdsServiceTest, EachEventReachesOnlyItsOwnListenersInOrder) {
    FakeAds ads;
    std::vector<Heard> heard;
    ads.AddRewardedVideoCompletedListener(Recorder(heard, "first"));
    ads.AddRewardedVideoCompletedListener(Recorder(heard, "second"));
    ads.AddRewardedVideoSkippedListener(Recorder(heard, "skip"));

    ads.CompleteRewardedVideo("net", "shop coins");
    EXPECT_EQ(heard, (std::vector<Heard>{{"first", "net", "shop coins"},
                                         {"second", "net", "shop coins"}}));
    heard.clear();
    ads.SkipRewardedVideo("other", "place");
    EXPECT_EQ(heard, (std::vector<Heard>{{"skip", "other", "place"}}));
}

TEST(AdsServiceTest, RemovedListenersHearNothingAndUnknownIdsAreIgnored) {
    FakeAds ads;
    FakeAds otherAds;
    std::vector<Heard> heard;
    const AdListenerId kept = ads.AddRewardedVideoCompletedListener(Recorder(heard, "kept"));
    const AdListenerId removed = ads.AddRewardedVideoCompletedListener(Recorder(heard, "gone"));
    // If each facade numbered its ids from the same start, this one would equal kept, and passing
    // it to ads below would drop the wrong listener.
    const AdListenerId elsewhere =
        otherAds.AddRewardedVideoCompletedListener(Recorder(heard, "elsewhere"));
    EXPECT_NE(kept, removed);
    EXPECT_NE(removed, elsewhere);

    ads.RemoveRewardedVideoCompletedListener(removed);
    ads.RemoveRewardedVideoCompletedListener(elsewhere);  // another facade's id
    ads.RemoveRewardedVideoSkippedListener(kept);         // the other event's list
    ads.RemoveRewardedVideoCompletedListener(0);
    // Only one of the four removals matched, so two listeners minus one leaves one.
    EXPECT_EQ(ads.RewardedVideoCompletedListenerCount(), 1);
    EXPECT_EQ(otherAds.RewardedVideoCompletedListenerCount(), 1);

    ads.CompleteRewardedVideo();
    EXPECT_EQ(heard, (std::vector<Heard>{{"kept", FakeAds::kNetwork, FakeAds::kPlacement}}));
}

TEST(AdsServiceTest, AnEmptyListenerIsRefused) {
    FakeAds ads;
    // An empty std::function would throw when called, so it gets id 0, the value that names no
    // listener, and the skip below has nothing to call.
    EXPECT_EQ(ads.AddRewardedVideoSkippedListener({}), 0u);
    EXPECT_EQ(ads.RewardedVideoSkippedListenerCount(), 0);
    ads.SkipRewardedVideo();
}

TEST(AdsServiceTest, ListenersMayChangeTheListWhileAnEventIsDelivered) {
    FakeAds ads;
    std::vector<Heard> heard;
    // Both ids are captured by reference because they are known only after the listener that uses
    // them has been added.
    AdListenerId self = 0;
    AdListenerId later = 0;
    self = ads.AddRewardedVideoCompletedListener([&](std::string_view, std::string_view) {
        heard.push_back({"removes itself and the next", "", ""});
        ads.RemoveRewardedVideoCompletedListener(self);
        ads.RemoveRewardedVideoCompletedListener(later);
        ads.AddRewardedVideoCompletedListener(Recorder(heard, "added during delivery"));
    });
    later = ads.AddRewardedVideoCompletedListener(Recorder(heard, "removed before its turn"));

    ads.CompleteRewardedVideo("n", "p");
    // The second listener was registered when delivery began but is gone before its turn, and the
    // one added midway has to wait for the next event.
    EXPECT_EQ(heard, (std::vector<Heard>{{"removes itself and the next", "", ""}}));
    heard.clear();
    ads.CompleteRewardedVideo("n", "p");
    EXPECT_EQ(heard, (std::vector<Heard>{{"added during delivery", "n", "p"}}));
}

TEST(AdsServiceTest, FakeRecordsRequestsAndAnswersReadinessAsSet) {
    FakeAds ads;
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_FALSE(ads.IsRewardedVideoReady());
    ads.SetInterstitialReady(true);
    ads.SetRewardedVideoReady(true);
    EXPECT_TRUE(ads.IsInterstitialReady());
    EXPECT_TRUE(ads.IsRewardedVideoReady());

    ads.ShowBanner(BannerPosition::Top);
    ads.ShowBanner(BannerPosition::Bottom);
    ads.HideBanner();
    ads.ShowInterstitial();
    ads.ShowRewardedVideo();
    ads.ShowRewardedVideo();
    EXPECT_EQ(ads.BannerRequests(),
              (std::vector<BannerPosition>{BannerPosition::Top, BannerPosition::Bottom}));
    EXPECT_EQ(ads.HideBannerCalls(), 1);
    EXPECT_EQ(ads.InterstitialShows(), 1);
    EXPECT_EQ(ads.RewardedVideoShows(), 2);
    // Showing a video does not use up readiness; the flag stays as the test set it.
    EXPECT_TRUE(ads.IsRewardedVideoReady());
}

}  // namespace
