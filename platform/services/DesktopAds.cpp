/*
 * Simulates ads with three countdowns driven by Advance: a load timer for each full-screen kind
 * and the playing time of the rewarded video. A showing needs its load timer at or below zero and
 * an uncovered screen, and its end restarts that timer. The end of a video is queued in pending_
 * and raised only at the close of Advance, so a skip from the window is heard in the next frame's
 * hook and not inside the button call.
 */
#include "platform/services/DesktopAds.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

// The shared pointer holds this object's address without owning the object. With self_ as its
// lasting owner, it expires together with these ads.
DesktopAds::DesktopAds() : self_(std::make_shared<DesktopAds*>(this)) {}

void DesktopAds::ShowBanner(BannerPosition position) {
    bannerPosition_ = position;
    bannerVisible_ = true;
}

void DesktopAds::HideBanner() {
    bannerVisible_ = false;
}

void DesktopAds::ShowInterstitial() {
    if (!IsInterstitialReady()) {
        Log::Info("desktop ads: no interstitial ready");
        return;
    }
    interstitialShowing_ = true;
}

void DesktopAds::ShowRewardedVideo() {
    if (!IsRewardedVideoReady()) {
        Log::Info("desktop ads: no rewarded video ready");
        return;
    }
    // Time left above zero is itself the playing state, so CoversScreen turns true here without a
    // flag.
    rewardedSecondsLeft_ = kRewardedVideoSeconds;
}

void DesktopAds::CloseInterstitial() {
    // Without this guard a stray close would send a ready interstitial back to loading.
    if (!interstitialShowing_) return;
    interstitialShowing_ = false;
    interstitialLoadLeft_ = kLoadSeconds;
}

void DesktopAds::SkipRewardedVideo() {
    if (RewardedVideoPlaying()) EndRewardedVideo(VideoEnd::Skipped);
}

void DesktopAds::Advance(float realSeconds) {
    // A negative frame time counts as zero, so no timer runs backwards.
    const float step = std::max(realSeconds, 0.0f);
    if (!interstitialShowing_) interstitialLoadLeft_ -= step;
    if (RewardedVideoPlaying()) {
        CountDownRewardedVideo(step);
    } else {
        rewardedLoadLeft_ -= step;
    }
    DeliverPendingEvents();
}

void DesktopAds::AttachTo(Engine& engine) {
    std::weak_ptr<DesktopAds*> self = self_;
    engine.AddAfterInput([self] {
        if (const auto ads = self.lock()) (*ads)->Advance(Time::unscaledDeltaTime());
    });
}

void DesktopAds::CountDownRewardedVideo(float realSeconds) {
    rewardedSecondsLeft_ -= realSeconds;
    // Time beyond the end is dropped: with 0.2 s left and a step of 0.5 s, the next load still
    // starts at the full 1 s.
    if (rewardedSecondsLeft_ <= 0.0f) EndRewardedVideo(VideoEnd::Completed);
}

void DesktopAds::EndRewardedVideo(VideoEnd end) {
    rewardedSecondsLeft_ = 0.0f;
    rewardedLoadLeft_ = kLoadSeconds;
    pending_.push_back(end);
}

void DesktopAds::DeliverPendingEvents() {
    // A listener may show the next video, which queues more events: those wait for the next
    // frame, so one frame never delivers without end. Read by index, since queuing may move
    // the list; a frame with nothing to deliver touches nothing.
    const std::size_t due = pending_.size();
    if (due == 0) return;
    for (std::size_t i = 0; i < due; ++i) {
        if (pending_[i] == VideoEnd::Completed) {
            RaiseRewardedVideoCompleted(kNetwork, kRewardedPlacement);
        } else {
            RaiseRewardedVideoSkipped(kNetwork, kRewardedPlacement);
        }
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(due));
}
