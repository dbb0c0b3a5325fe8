#pragma once

#include <vector>

#include "platform/backend/gl/UiDraw.h"

class SdlOverlays;

// How the platform overlays look: the test ads and the leaderboards, laid out by SdlOverlays
// and painted over the interface.
class OverlayDrawList {
public:
    static void Collect(const SdlOverlays& overlays, std::vector<UiDraw>& out);

private:
    static void AddBanner(const SdlOverlays& overlays, std::vector<UiDraw>& out);
    static void AddInterstitial(const SdlOverlays& overlays, std::vector<UiDraw>& out);
    static void AddRewardedVideo(const SdlOverlays& overlays, std::vector<UiDraw>& out);
    static void AddLeaderboards(const SdlOverlays& overlays, std::vector<UiDraw>& out);
};
