#pragma once

#include <string_view>
#include <vector>

#include "platform/services/Ads.h"

// The test ads: a test decides what is ready, reads back every request, and ends a rewarded
// video itself. The events go out at once, on the test's thread, which stands for the main
// thread. Nothing becomes ready by itself and showing an ad does not use it up.
class FakeAds : public AdsService {
public:
    static constexpr const char* kNetwork = "fake network";
    static constexpr const char* kPlacement = "fake placement";

    void ShowBanner(BannerPosition position) override { bannerRequests_.push_back(position); }
    void HideBanner() override { ++hideBannerCalls_; }
    bool IsInterstitialReady() override { return interstitialReady_; }
    // Counted whether or not one is ready, so a test sees what the caller asked.
    void ShowInterstitial() override { ++interstitialShows_; }
    bool IsRewardedVideoReady() override { return rewardedVideoReady_; }
    void ShowRewardedVideo() override { ++rewardedVideoShows_; }

    void SetInterstitialReady(bool ready) { interstitialReady_ = ready; }
    void SetRewardedVideoReady(bool ready) { rewardedVideoReady_ = ready; }

    void CompleteRewardedVideo(std::string_view network = kNetwork,
                               std::string_view placement = kPlacement);
    void SkipRewardedVideo(std::string_view network = kNetwork,
                           std::string_view placement = kPlacement);

    const std::vector<BannerPosition>& BannerRequests() const { return bannerRequests_; }
    int HideBannerCalls() const { return hideBannerCalls_; }
    int InterstitialShows() const { return interstitialShows_; }
    int RewardedVideoShows() const { return rewardedVideoShows_; }

private:
    std::vector<BannerPosition> bannerRequests_;
    int hideBannerCalls_ = 0;
    int interstitialShows_ = 0;
    int rewardedVideoShows_ = 0;
    bool interstitialReady_ = false;
    bool rewardedVideoReady_ = false;
};
