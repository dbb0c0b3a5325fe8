/*
 * Lets a test end a rewarded video by raising the service's completed or skipped event.
 */
#include "platform/fakes/FakeAds.h"

void FakeAds::CompleteRewardedVideo(std::string_view network, std::string_view placement) {
    RaiseRewardedVideoCompleted(network, placement);
}

void FakeAds::SkipRewardedVideo(std::string_view network, std::string_view placement) {
    RaiseRewardedVideoSkipped(network, placement);
}
