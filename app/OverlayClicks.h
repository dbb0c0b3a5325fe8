/*
 * Translates overlay controls between the window's enumeration and the replay's. The two switches
 * mirror each other, so a new control needs a case in both: without one it falls through to None
 * and its click is lost in recording or playback. ReplayPlayer takes None to mean that nothing was
 * clicked.
 */
#pragma once

#include "platform/backend/SdlOverlays.h"
#include "platform/replay/Replay.h"

// A window's overlay control as a replay names its click, and back.
inline OverlayClick ClickOf(SdlOverlays::Control control) {
    switch (control) {
        case SdlOverlays::Control::CloseInterstitial:
            return OverlayClick::CloseInterstitial;
        case SdlOverlays::Control::SkipVideo:
            return OverlayClick::SkipVideo;
        case SdlOverlays::Control::CloseLeaderboards:
            return OverlayClick::CloseLeaderboards;
        case SdlOverlays::Control::None:
            break;
    }
    return OverlayClick::None;
}

inline SdlOverlays::Control ControlOf(OverlayClick click) {
    switch (click) {
        case OverlayClick::CloseInterstitial:
            return SdlOverlays::Control::CloseInterstitial;
        case OverlayClick::SkipVideo:
            return SdlOverlays::Control::SkipVideo;
        case OverlayClick::CloseLeaderboards:
            return SdlOverlays::Control::CloseLeaderboards;
        case OverlayClick::None:
            break;
    }
    return SdlOverlays::Control::None;
}
