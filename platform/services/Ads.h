#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

enum class BannerPosition { Top, Bottom };

// Names one listener of a rewarded-video event; 0 names none. Ids are unique over the whole
// run, so removing an id from a facade that never gave it out does nothing.
using AdListenerId = std::uint64_t;

// The platform's advertising: a banner strip, interstitials between games and rewarded videos.
// Requests never fail toward the caller; an ad that is not ready is simply not shown. The two
// rewarded-video events reach their listeners on the main thread only, so a listener may touch
// game state and may add or remove listeners (itself included) while it runs.
class AdsService {
public:
    // Receives the ad network that served the video and the placement it was shown for.
    using RewardedVideoListener =
        std::function<void(std::string_view network, std::string_view placement)>;

    // A banner is 50 layout units tall, a unit being the screen's shorter side over 360: the
    // standard phone banner, 50 density-independent pixels on a screen 360 of them wide.
    static constexpr float kBannerLayoutHeight = 50.0f;
    static constexpr float kBannerLayoutWidth = 360.0f;

    // The banner strip's height in screen pixels, on a screen of this many pixels. Layouts keep
    // their controls out of the strip whether or not a banner is showing in it.
    static float BannerHeight(int screenWidth, int screenHeight);

    virtual ~AdsService() = default;

    virtual void ShowBanner(BannerPosition position) = 0;
    virtual void HideBanner() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedVideoReady() = 0;
    virtual void ShowRewardedVideo() = 0;

    // The video was watched to the end: this is the moment a reward is earned.
    AdListenerId AddRewardedVideoCompletedListener(RewardedVideoListener listener);
    void RemoveRewardedVideoCompletedListener(AdListenerId id);
    // The player left the video early: nothing is earned.
    AdListenerId AddRewardedVideoSkippedListener(RewardedVideoListener listener);
    void RemoveRewardedVideoSkippedListener(AdListenerId id);

    int RewardedVideoCompletedListenerCount() const { return static_cast<int>(completed_.size()); }
    int RewardedVideoSkippedListenerCount() const { return static_cast<int>(skipped_.size()); }

protected:
    // Main thread only. A listener added during delivery first hears the next event; one
    // removed during delivery hears nothing more.
    void RaiseRewardedVideoCompleted(std::string_view network, std::string_view placement);
    void RaiseRewardedVideoSkipped(std::string_view network, std::string_view placement);

private:
    struct Listener {
        AdListenerId id = 0;
        RewardedVideoListener call;
    };

    static AdListenerId Add(std::vector<Listener>& listeners, RewardedVideoListener listener);
    static void Remove(std::vector<Listener>& listeners, AdListenerId id);
    static void Raise(const std::vector<Listener>& listeners, std::string_view network,
                      std::string_view placement);

    std::vector<Listener> completed_;
    std::vector<Listener> skipped_;
};
