#pragma once

#include <cstdint>
#include <optional>

#include "platform/replay/ReplayReader.h"

class InputState;

// Plays a recorded run's input back (--replay) in the place of the mouse's and the bot's: before
// each frame the recorded pointer, screen size and overlay click, and the recorded frame time;
// after it, the recorded check, if one follows, against the world's. The first check that
// differs is said once, with what differs; at the end the stored record is compared with the
// recorded one, byte for byte.
class ReplayPlayer {
public:
    explicit ReplayPlayer(ReplayReader reader);

    const ReplayStart& start() const { return reader_.start(); }
    std::uint64_t frames() const { return reader_.frameCount(); }

    // Feeds the next recorded frame; returns its frame time.
    float BeforeFrame(InputState& input);
    void AfterFrame();
    // Once the run is saved, with the store as it left it: the exit code, 0 when the run played
    // as recorded, kReplayDepartsExitCode when it did not.
    int Finish(const StoredEntries& stored);

private:
    void Depart(const std::string& what);

    ReplayReader reader_;
    std::uint64_t played_ = 0;
    std::optional<std::uint64_t> lastAgreed_;  // the frame of the last check that agreed
    bool departed_ = false;
};
