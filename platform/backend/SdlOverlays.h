#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/services/DesktopGameServices.h"
#include "platform/ui/Rect.h"

class DesktopAds;

// What the window shows over the game on behalf of the platform services: the desktop test
// ads (a banner strip, a full-screen interstitial with a close button, a rewarded video with a
// countdown and a skip button) and the local leaderboards. It lays them out on the screen and
// takes the clicks meant for them; the drawing reads the same layout. Positions are screen
// pixels, origin bottom-left. The services are looked up through their slots every time, so
// an uninstalled service simply shows nothing.
class SdlOverlays {
public:
    enum class Control { None, CloseInterstitial, SkipVideo, CloseLeaderboards };

    // Follows the screen size and, when the leaderboards open, reads their entries once.
    void Refresh(Vector2 screenSize);

    // While true the game beneath gets no pointer at all.
    bool CoversScreen() const;
    // Whether a press at the point belongs to an overlay rather than to the game: anywhere on
    // a covering overlay, or on the banner strip.
    bool Takes(Vector2 point) const;
    // A control clicks when the pointer goes down and comes up on it.
    void Press(Vector2 point);
    void Release(Vector2 point);
    Control pressed() const { return pressed_; }
    // Works the control as its click does, on the services installed now: a replay works the
    // recorded clicks so, with or without a window.
    static void Click(Control control);
    // Told of every click that works a control, after it has.
    void SetClickListener(std::function<void(Control)> listener) { clicked_ = std::move(listener); }

    static DesktopAds* ads();
    static DesktopGameServices* gameServices();
    static bool LeaderboardsVisible();
    const std::vector<LeaderboardEntry>& leaderboardEntries() const { return entries_; }

    // Layout, for the current screen.
    float unit() const;  // screen pixels per unit of a 360-unit-wide phone layout
    std::optional<Rect> BannerRect() const;
    Rect ScreenRect() const { return Rect(0.0f, 0.0f, screen_.x, screen_.y); }
    Rect CloseButtonRect() const;
    Rect SkipButtonRect() const;
    Rect LeaderboardPanelRect() const;
    Rect LeaderboardCloseRect() const;

private:
    Control ControlAt(Vector2 point) const;
    static bool Contains(const Rect& rect, Vector2 point);

    Vector2 screen_ = Vector2(360.0f, 720.0f);
    std::vector<LeaderboardEntry> entries_;
    bool leaderboardsWereVisible_ = false;
    Control pressed_ = Control::None;
    std::function<void(Control)> clicked_;
};
