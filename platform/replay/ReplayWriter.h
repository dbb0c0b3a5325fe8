#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/replay/Replay.h"

// Writes a replay: the start and the end as texts of their own, and each frame as the few bytes
// in which it differs from the frame before (a frame like the one before costs one byte), into
// the caller's room, so recording a frame allocates nothing.
class ReplayWriter {
public:
    // The most bytes one frame or one check takes.
    static constexpr std::size_t kMaxFrameBytes = 40;
    static constexpr std::size_t kMaxCheckBytes = 48;

    // Frames are written after this start; the first is compared with what the start says.
    explicit ReplayWriter(const ReplayStart& start) { Restart(start); }

    // The start's bytes, the file's beginning.
    static std::string Start(const ReplayStart& start);
    // Writes the frame's bytes to out (kMaxFrameBytes of room) and returns how many.
    std::size_t Frame(const ReplayFrame& frame, std::uint8_t* out);
    // Writes the check's bytes to out (kMaxCheckBytes of room) and returns how many.
    static std::size_t Check(const WorldCheck& check, std::uint8_t* out);
    // The end's bytes, the file's last.
    static std::string End(const ReplayEnd& end);

    // Frames are written after this start from now on.
    void Restart(const ReplayStart& start);

private:
    ReplayFrame previous_;
};
