/*
 * Hit-tests the ads and leaderboards laid over the game and passes clicks on to the services
 * behind them. Refresh stores the screen size that the layout scales from, so it has to run after
 * a resize before presses are tested. Press remembers the control under the pointer; Release works
 * it through Click only when the pointer is still on it, then tells the listener. Whether an
 * overlay shows is asked of the services at each check, so a press and its release may see
 * different overlays.
 */
#include "platform/backend/SdlOverlays.h"

#include <algorithm>

#include "platform/engine/Service.h"
#include "platform/services/Ads.h"
#include "platform/services/DesktopAds.h"
#include "platform/services/GameServices.h"

namespace {

constexpr float kLayoutWidth = 360.0f;
constexpr float kMargin = 16.0f;
constexpr float kCloseSize = 44.0f;
constexpr float kSkipWidth = 100.0f;
constexpr float kSkipHeight = 40.0f;
constexpr float kPanelInsetX = 20.0f;
constexpr float kPanelInsetY = 60.0f;

}  // namespace

DesktopAds* SdlOverlays::ads() {
    // An empty slot and a service of another class both give null here, so callers test the result
    // before using it.
    return dynamic_cast<DesktopAds*>(Service<AdsService>::Get());
}

DesktopGameServices* SdlOverlays::gameServices() {
    return dynamic_cast<DesktopGameServices*>(Service<GameServices>::Get());
}

bool SdlOverlays::LeaderboardsVisible() {
    const DesktopGameServices* services = gameServices();
    return services && services->OverlayVisible();
}

void SdlOverlays::Refresh(Vector2 screenSize) {
    screen_ = screenSize;
    // True only when the service was found, which is why the read below can use gameServices()
    // without a check.
    const bool visible = LeaderboardsVisible();
    // The entries come from the database: read once each time the overlay opens, not per frame.
    if (visible && !leaderboardsWereVisible_) entries_ = gameServices()->Leaderboards();
    leaderboardsWereVisible_ = visible;
}

bool SdlOverlays::CoversScreen() const {
    const DesktopAds* desktopAds = ads();
    return (desktopAds && desktopAds->CoversScreen()) || LeaderboardsVisible();
}

bool SdlOverlays::Takes(Vector2 point) const {
    if (CoversScreen()) return true;
    const std::optional<Rect> banner = BannerRect();
    return banner && Contains(*banner, point);
}

void SdlOverlays::Press(Vector2 point) {
    pressed_ = ControlAt(point);
}

void SdlOverlays::Release(Vector2 point) {
    // The press is cleared before anything else, so a release off the control cancels it and a
    // second release does nothing.
    const Control control = pressed_;
    pressed_ = Control::None;
    if (control == Control::None || ControlAt(point) != control) return;
    Click(control);
    if (clicked_) clicked_(control);
}

SdlOverlays::Control SdlOverlays::ControlAt(Vector2 point) const {
    if (DesktopAds* desktopAds = ads()) {
        // A showing interstitial answers for the whole screen: a miss returns None instead of
        // falling through to the controls beneath it.
        if (desktopAds->InterstitialShowing()) {
            return Contains(CloseButtonRect(), point) ? Control::CloseInterstitial : Control::None;
        }
        if (desktopAds->RewardedVideoPlaying()) {
            return Contains(SkipButtonRect(), point) ? Control::SkipVideo : Control::None;
        }
    }
    if (LeaderboardsVisible() && Contains(LeaderboardCloseRect(), point)) {
        return Control::CloseLeaderboards;
    }
    return Control::None;
}

void SdlOverlays::Click(Control control) {
    switch (control) {
        case Control::CloseInterstitial:
            if (DesktopAds* desktopAds = ads()) desktopAds->CloseInterstitial();
            break;
        case Control::SkipVideo:
            if (DesktopAds* desktopAds = ads()) desktopAds->SkipRewardedVideo();
            break;
        case Control::CloseLeaderboards:
            if (DesktopGameServices* services = gameServices()) services->HideOverlay();
            break;
        case Control::None:
            break;
    }
}

bool SdlOverlays::Contains(const Rect& rect, Vector2 point) {
    return rect.Contains(point);
}

float SdlOverlays::unit() const {
    // The shorter side sets the scale, so turning the screen keeps sizes: 1080 by 2400 gives 3
    // either way. The floor of 1 keeps the unit above zero for an empty screen.
    return std::max(std::min(screen_.x, screen_.y), 1.0f) / kLayoutWidth;
}

std::optional<Rect> SdlOverlays::BannerRect() const {
    const DesktopAds* desktopAds = ads();
    if (!desktopAds || !desktopAds->BannerVisible()) return std::nullopt;
    const float height =
        AdsService::BannerHeight(static_cast<int>(screen_.x), static_cast<int>(screen_.y));
    const float y = desktopAds->BannerPlace() == BannerPosition::Top ? screen_.y - height : 0.0f;
    return Rect(0.0f, y, screen_.x, height);
}

Rect SdlOverlays::CloseButtonRect() const {
    const float u = unit();
    // At 1080 by 2400 the unit is 3, so the square is 132 pixels wide and starts at (900, 2220),
    // 48 pixels short of the top and right edges.
    return Rect(screen_.x - (kMargin + kCloseSize) * u, screen_.y - (kMargin + kCloseSize) * u,
                kCloseSize * u, kCloseSize * u);
}

Rect SdlOverlays::SkipButtonRect() const {
    const float u = unit();
    return Rect(screen_.x - (kMargin + kSkipWidth) * u, screen_.y - (kMargin + kSkipHeight) * u,
                kSkipWidth * u, kSkipHeight * u);
}

Rect SdlOverlays::LeaderboardPanelRect() const {
    const float u = unit();
    return Rect::MinMaxRect(kPanelInsetX * u, kPanelInsetY * u, screen_.x - kPanelInsetX * u,
                            screen_.y - kPanelInsetY * u);
}

Rect SdlOverlays::LeaderboardCloseRect() const {
    const Rect panel = LeaderboardPanelRect();
    const float u = unit();
    const float size = kCloseSize * u;
    return Rect(panel.xMax() - size - 8.0f * u, panel.yMax() - size - 8.0f * u, size, size);
}
