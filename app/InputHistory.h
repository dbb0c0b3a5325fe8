#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/replay/ReplayWriter.h"

// What a run in the window keeps of its input for a bug report: its start and every frame and
// check since, as a replay's bytes, in one room taken when the run starts, so keeping a frame
// allocates nothing. The room holds hours of play (a frame costs a few bytes); a run that
// fills it keeps what it holds, and a report then ends where the room did.
class InputHistory {
public:
    static constexpr std::size_t kRoomBytes = 8u << 20;

    explicit InputHistory(const ReplayStart& start);

    void Frame(const ReplayFrame& frame);
    void Check(const WorldCheck& check);

    std::uint64_t frames() const { return frames_; }
    bool full() const { return full_; }
    // The start, then every frame kept.
    bool Write(const std::filesystem::path& file, std::string& error) const;

    // For a crash, which may only write memory already in place: the start's bytes and the
    // frames' bytes, the second as long as `used` says when read.
    const std::string& startBytes() const { return start_; }
    const std::uint8_t* frameBytes() const { return room_.data(); }
    const std::atomic<std::size_t>& used() const { return used_; }

private:
    void Keep(const std::uint8_t* bytes, std::size_t size);

    std::string start_;
    ReplayWriter writer_;
    std::vector<std::uint8_t> room_;
    // Counts whole frames only: a crash in the middle of keeping one writes those before it.
    std::atomic<std::size_t> used_ = 0;
    std::uint64_t frames_ = 0;
    bool full_ = false;
};
