/*
 * Builds the draws for the banner, the leaderboards, the interstitial and the rewarded video from
 * the state and rectangles that SdlOverlays reports. Each Add method returns at once when its
 * overlay is not up, and otherwise appends a background first and its contents after it, since
 * later draws cover earlier ones. Sizes are written in layout units and multiplied by
 * overlays.unit() to get pixels, and y grows upwards. Nothing is remembered between calls, so the
 * list has to be collected anew whenever the overlays change.
 */
#include "platform/backend/gl/OverlayDrawList.h"

#include <cmath>
#include <string>

#include "platform/backend/SdlOverlays.h"
#include "platform/backend/gl/UiGeometry.h"
#include "platform/services/DesktopAds.h"

namespace {

// Equal to InterfaceDrawList::kPressedShade but separate from it, so changing one leaves the other
// as it is.
constexpr float kPressedShade = 0.75f;

void AddBox(const Rect& rect, const Color& color, std::vector<UiDraw>& out) {
    UiDraw draw;
    draw.triangles = UiGeometry::Rectangle(rect);
    draw.color = color;
    out.push_back(std::move(draw));
}

// The tint is left at UiDraw's default.
void AddPicture(const Rect& rect, const char* sprite, std::vector<UiDraw>& out) {
    UiDraw draw;
    draw.triangles = UiGeometry::Rectangle(rect);
    draw.spriteName = sprite;
    out.push_back(std::move(draw));
}

void AddLabel(const std::string& text, float pixels, const Rect& box, TextAnchor alignment,
              const Color& color, std::vector<UiDraw>& out) {
    UiDraw draw;
    draw.isLabel = true;
    draw.color = color;
    // Rounding happens here, so callers pass the exact product: 15 units at a unit of 1.25 is
    // 18.75 and becomes 19 pixels.
    draw.label = UiLabel{text, static_cast<int>(std::lround(pixels)), alignment, box};
    out.push_back(std::move(draw));
}

// A rectangle of the given height (in layout units) across the screen, its centre at a
// fraction of the screen's height.
Rect Band(const SdlOverlays& overlays, float centreFraction, float height) {
    const Rect screen = overlays.ScreenRect();
    const float h = height * overlays.unit();
    // On a screen 1000 pixels tall with a unit of 2, a band of height 50 at 0.58 is 100 pixels
    // high and runs from y 530 to 630.
    return Rect(0.0f, screen.height * centreFraction - h * 0.5f, screen.width, h);
}

void AddButton(const SdlOverlays& overlays, const Rect& rect, const std::string& label,
               SdlOverlays::Control control, std::vector<UiDraw>& out) {
    // Only the box darkens under a press; the label keeps its ink. The control passed in must be
    // the one SdlOverlays reports for this rectangle, or the wrong button would react.
    const bool pressed = overlays.pressed() == control;
    const float shade = pressed ? kPressedShade : 1.0f;
    AddBox(rect, Color(0.92f * shade, 0.92f * shade, 0.95f * shade, 1.0f), out);
    AddLabel(label, 20.0f * overlays.unit(), rect, TextAnchor::MiddleCenter,
             Color(0.1f, 0.1f, 0.15f), out);
}

}  // namespace

void OverlayDrawList::Collect(const SdlOverlays& overlays, std::vector<UiDraw>& out) {
    // The order is the stacking: the two full-screen ads come last and are opaque, so they hide a
    // banner or an open leaderboard.
    AddBanner(overlays, out);
    AddLeaderboards(overlays, out);
    AddInterstitial(overlays, out);
    AddRewardedVideo(overlays, out);
}

void OverlayDrawList::AddBanner(const SdlOverlays& overlays, std::vector<UiDraw>& out) {
    const std::optional<Rect> banner = overlays.BannerRect();
    if (!banner) return;
    const float u = overlays.unit();
    AddBox(*banner, Color(0.13f, 0.13f, 0.18f, 0.95f), out);
    // The icon takes 70 percent of the banner's height and is centred in it: a banner 100 pixels
    // tall has a 70 pixel icon starting 15 above its lower edge.
    const float icon = banner->height * 0.7f;
    AddPicture(Rect(banner->x + 10.0f * u, banner->y + (banner->height - icon) * 0.5f, icon, icon),
               "coin", out);
    AddLabel("Iklan uji: banner", 16.0f * u, *banner, TextAnchor::MiddleCenter, Color::white(),
             out);
}

void OverlayDrawList::AddInterstitial(const SdlOverlays& overlays, std::vector<UiDraw>& out) {
    const DesktopAds* ads = overlays.ads();
    if (!ads || !ads->InterstitialShowing()) return;
    const float u = overlays.unit();
    AddBox(overlays.ScreenRect(), Color(0.14f, 0.2f, 0.38f, 1.0f), out);
    AddLabel("Iklan uji layar penuh", 30.0f * u, Band(overlays, 0.58f, 50.0f),
             TextAnchor::MiddleCenter, Color::white(), out);
    AddLabel("Tutup dengan tombol di pojok", 15.0f * u, Band(overlays, 0.5f, 30.0f),
             TextAnchor::MiddleCenter, Color(0.8f, 0.85f, 1.0f), out);
    AddButton(overlays, overlays.CloseButtonRect(), "X", SdlOverlays::Control::CloseInterstitial,
              out);
}

void OverlayDrawList::AddRewardedVideo(const SdlOverlays& overlays, std::vector<UiDraw>& out) {
    const DesktopAds* ads = overlays.ads();
    if (!ads || !ads->RewardedVideoPlaying()) return;
    const float u = overlays.unit();
    const Rect screen = overlays.ScreenRect();
    AddBox(screen, Color(0.07f, 0.07f, 0.09f, 1.0f), out);
    const float coin = 90.0f * u;
    AddPicture(Rect((screen.width - coin) * 0.5f, screen.height * 0.62f, coin, coin), "coin", out);
    AddLabel("Video berhadiah", 28.0f * u, Band(overlays, 0.55f, 50.0f), TextAnchor::MiddleCenter,
             Color::white(), out);
    // Rounded up, so 2.1 seconds left reads as 3 and the count reaches 0 only when no time
    // remains.
    const int secondsLeft = static_cast<int>(std::ceil(ads->RewardedVideoSecondsLeft()));
    AddLabel("Hadiah dalam " + std::to_string(secondsLeft) + " detik", 20.0f * u,
             Band(overlays, 0.47f, 36.0f), TextAnchor::MiddleCenter, Color(1.0f, 0.85f, 0.3f), out);
    const Rect track(24.0f * u, screen.height * 0.38f, screen.width - 48.0f * u, 10.0f * u);
    AddBox(track, Color(0.25f, 0.25f, 0.3f, 1.0f), out);
    // The share already seen, which fills the bar: with a quarter of the time left it is 0.75.
    const float watched =
        1.0f - ads->RewardedVideoSecondsLeft() / DesktopAds::kRewardedVideoSeconds;
    UiDraw progress;
    progress.triangles = UiGeometry::Filled(track, Image::FillMethod::Horizontal, watched);
    progress.color = Color(1.0f, 0.8f, 0.2f, 1.0f);
    // A fill can come out without triangles, and an empty draw is not worth adding.
    if (!progress.triangles.empty()) out.push_back(std::move(progress));
    AddButton(overlays, overlays.SkipButtonRect(), "Lewati", SdlOverlays::Control::SkipVideo, out);
}

void OverlayDrawList::AddLeaderboards(const SdlOverlays& overlays, std::vector<UiDraw>& out) {
    if (!overlays.LeaderboardsVisible()) return;
    const float u = overlays.unit();
    AddBox(overlays.ScreenRect(), Color(0.0f, 0.0f, 0.0f, 0.6f), out);
    const Rect panel = overlays.LeaderboardPanelRect();
    AddBox(panel, Color(0.97f, 0.97f, 1.0f, 1.0f), out);
    const Color ink(0.12f, 0.12f, 0.2f);
    const float rowHeight = 30.0f * u;
    // The upper edge of the next line, moved down as lines are placed. With a unit of 1 and the
    // panel's top at 600, the title spans 544 to 584 and the first row 502 to 532.
    float top = panel.yMax() - 16.0f * u;
    const Rect title(panel.x + 16.0f * u, top - 40.0f * u, panel.width - 32.0f * u, 40.0f * u);
    AddLabel("Papan Peringkat", 24.0f * u, title, TextAnchor::MiddleLeft, ink, out);
    top = title.y - 12.0f * u;
    const auto& entries = overlays.leaderboardEntries();
    if (entries.empty()) {
        AddLabel("Belum ada skor", 18.0f * u,
                 Rect(title.x, top - rowHeight, title.width, rowHeight), TextAnchor::MiddleLeft,
                 ink, out);
    }
    for (const LeaderboardEntry& entry : entries) {
        // Stops before a row would cross the panel's lower edge, so the entries listed first are
        // the ones shown. With that edge at 100 in the example above, 14 rows fit and the
        // fifteenth would end at 82.
        if (top - rowHeight < panel.y) break;
        const Rect row(title.x, top - rowHeight, title.width, rowHeight);
        // Name and score share one rectangle and are told apart by their alignment.
        AddLabel(entry.name, 18.0f * u, row, TextAnchor::MiddleLeft, ink, out);
        AddLabel(std::to_string(entry.bestScore), 18.0f * u, row, TextAnchor::MiddleRight, ink,
                 out);
        top -= rowHeight;
    }
    AddButton(overlays, overlays.LeaderboardCloseRect(), "X",
              SdlOverlays::Control::CloseLeaderboards, out);
}
