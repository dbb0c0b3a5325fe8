/*
 * Feeds a recording back into the engine and reports where the run stops matching it. For each
 * frame BeforeFrame sets up the input and AfterFrame counts the frame and compares the world with
 * a check, if one follows; Finish comes once, after the run is saved. They share the reader's
 * position, so the calls must keep that order. A difference sets departed_, which is never reset
 * and decides the exit code.
 */
#include "app/ReplayPlayer.h"

#include "app/App.h"
#include "app/OverlayClicks.h"
#include "app/WorldChecks.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/replay/BuildIdentity.h"

namespace {

// A stored value as a line shows it: its start.
std::string Shown(const std::string& value) {
    constexpr std::size_t kShownBytes = 120;
    return value.size() <= kShownBytes ? value : value.substr(0, kShownBytes) + "...";
}

// The first key whose value differs, or that one side lacks.
std::string StoreDifference(const StoredEntries& recorded, const StoredEntries& now) {
    // Compares position by position, so both sides must be in the same key order. A key missing in
    // the middle shows up as a pair: recorded a, b, c against a, c gives "b" and "c" differ.
    for (std::size_t i = 0; i < std::max(recorded.size(), now.size()); ++i) {
        if (i >= now.size()) return "\"" + recorded[i].first + "\" is not stored";
        if (i >= recorded.size()) return "\"" + now[i].first + "\" is stored besides";
        if (recorded[i].first != now[i].first) {
            return "\"" + recorded[i].first + "\" and \"" + now[i].first + "\" differ";
        }
        if (recorded[i].second != now[i].second) {
            return "the stored \"" + recorded[i].first + "\" differs (recorded " +
                   Shown(recorded[i].second) + ", replayed " + Shown(now[i].second) + ")";
        }
    }
    return {};
}

}  // namespace

ReplayPlayer::ReplayPlayer(ReplayReader reader) : reader_(std::move(reader)) {
    const std::string build = BuildIdentity();
    const std::string recordedBy = reader_.start().build == build
                                       ? "this build"
                                       : "build " + reader_.start().build + " (this is " + build +
                                             "; the checks tell whether it plays alike)";
    Log::Info("replay: " + std::to_string(frames()) + " frames recorded by " + recordedBy);
}

// Steps over checks not yet consumed, so that the next item is a frame. When the recording has no
// more frames, the input is left untouched and the start's frame time is returned.
float ReplayPlayer::BeforeFrame(InputState& input) {
    while (reader_.Peek() == ReplayReader::Item::Check) reader_.Next();
    if (reader_.Next() != ReplayReader::Item::Frame) return start().frameTime;
    const ReplayFrame& frame = reader_.frame();
    // Resizes only on a change, so frames of an unchanged size do not call SetSize again.
    if (Screen::width() != frame.screenWidth || Screen::height() != frame.screenHeight) {
        Screen::SetSize(frame.screenWidth, frame.screenHeight);
    }
    if (frame.click != OverlayClick::None) SdlOverlays::Click(ControlOf(frame.click));
    input.ReplaceNext(frame.down, frame.up, frame.held, Vector2(frame.x, frame.y));
    return frame.frameTime;
}

void ReplayPlayer::AfterFrame() {
    ++played_;
    if (reader_.Peek() != ReplayReader::Item::Check) return;
    reader_.Next();
    const WorldCheck& recorded = reader_.check();
    // Taken under the recorded frame number, so that the two checks describe the same frame.
    const WorldCheck now = WorldChecks::Take(recorded.frame);
    if (now == recorded) {
        lastAgreed_ = recorded.frame;
        return;
    }
    // Only the first difference is logged; the later ones would mostly follow from it.
    if (departed_) return;
    // Frame numbers in checks are shown one higher, as a count of frames: a check holding 599 is
    // reported as after frame 600.
    const std::string since =
        lastAgreed_ ? "the check after frame " + std::to_string(*lastAgreed_ + 1) + " agreed"
                    : "the first check";
    Depart("at the check after frame " + std::to_string(recorded.frame + 1) + " (" + since +
           "): " + WorldChecks::WhatDiffers(recorded, now));
}

void ReplayPlayer::Depart(const std::string& what) {
    departed_ = true;
    Log::Error("replay: the run departs from the recording " + what);
}

int ReplayPlayer::Finish(const StoredEntries& stored) {
    // The cases go from least to most complete. The stored record is compared only when all the
    // frames were played and the recording has its end, since otherwise there is no matching
    // record to hold it against.
    if (played_ < frames()) {
        Log::Info("replay: stopped after frame " + std::to_string(played_) + " of " +
                  std::to_string(frames()));
    } else if (!reader_.end()) {
        Log::Info("replay: the recording stops after frame " + std::to_string(frames()) +
                  " without its end (the recorded run did not finish: a crash, a stop or a bug "
                  "report)");
    } else if (const std::string differs = StoreDifference(reader_.end()->stored, stored);
               !differs.empty()) {
        // Reported even if a check differed earlier, so the log can hold one line for the world
        // and one for the store.
        Depart("at its end: " + differs);
    } else if (departed_) {
        Log::Info("replay: the stored record at the end is the recorded one all the same");
    }
    // Depends on differences alone: a run stopped early that agreed up to there still returns 0.
    if (departed_) return kReplayDepartsExitCode;
    // The claim about the stored record is added only under the conditions in which it was
    // compared above.
    Log::Info("replay: " + std::to_string(played_) + " frames played as recorded" +
              (reader_.end() && played_ == frames()
                   ? "; the stored record is the recorded one, byte for byte"
                   : ""));
    return 0;
}
