#pragma once

#include <memory>
#include <vector>

#include "platform/services/Ads.h"

class Engine;

// Test ads for the desktop. A banner strip at the top or bottom; a full-screen interstitial
// that stays until the window's close button calls CloseInterstitial; a rewarded video that
// counts down kRewardedVideoSeconds of real time and then completes, unless the player skips
// it. Each kind of full-screen ad becomes ready kLoadSeconds after the start and again after
// each showing. This class keeps only the state; the window draws it from the accessors and
// holds pointer input back from the game while CoversScreen.
//
// Time and events come from the frame loop: AttachTo hooks Advance into an engine right after
// its input snapshot, so the rewarded-video events reach the game on the main thread, before
// the components' Update of that frame.
class DesktopAds : public AdsService {
public:
    static constexpr float kLoadSeconds = 1.0f;
    static constexpr float kRewardedVideoSeconds = 5.0f;
    static constexpr const char* kNetwork = "desktop test ads";
    static constexpr const char* kRewardedPlacement = "rewarded video";

    DesktopAds();

    void ShowBanner(BannerPosition position) override;
    void HideBanner() override;
    bool IsInterstitialReady() override { return interstitialLoadLeft_ <= 0.0f && !CoversScreen(); }
    void ShowInterstitial() override;
    bool IsRewardedVideoReady() override { return rewardedLoadLeft_ <= 0.0f && !CoversScreen(); }
    void ShowRewardedVideo() override;

    // The interstitial's close button.
    void CloseInterstitial();
    // The rewarded video's skip button: the video ends at once and pays nothing.
    void SkipRewardedVideo();

    // Lets real time pass: loads finish and the video counts down. Then every event raised
    // since the last call is delivered, in order.
    void Advance(float realSeconds);
    // From now on every frame of the engine advances these ads by the real time of the frame
    // before (the new frame's time is not known yet right after input). Once per engine; the
    // hook falls silent when either the engine or these ads go away.
    void AttachTo(Engine& engine);

    bool BannerVisible() const { return bannerVisible_; }
    BannerPosition BannerPlace() const { return bannerPosition_; }
    bool InterstitialShowing() const { return interstitialShowing_; }
    bool RewardedVideoPlaying() const { return rewardedSecondsLeft_ > 0.0f; }
    float RewardedVideoSecondsLeft() const { return rewardedSecondsLeft_; }
    bool CoversScreen() const { return InterstitialShowing() || RewardedVideoPlaying(); }

private:
    enum class VideoEnd { Completed, Skipped };

    void CountDownRewardedVideo(float realSeconds);
    void EndRewardedVideo(VideoEnd end);
    void DeliverPendingEvents();

    std::vector<VideoEnd> pending_;
    // The frame hooks hold a weak copy, so they stop calling once these ads are destroyed.
    std::shared_ptr<DesktopAds*> self_;
    float interstitialLoadLeft_ = kLoadSeconds;
    float rewardedLoadLeft_ = kLoadSeconds;
    float rewardedSecondsLeft_ = 0.0f;
    BannerPosition bannerPosition_ = BannerPosition::Bottom;
    bool bannerVisible_ = false;
    bool interstitialShowing_ = false;
};
