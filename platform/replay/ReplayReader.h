#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/replay/Replay.h"

// Reads a replay, checked to its last byte before anything plays: a file that is not a replay,
// of another format version, cut short inside its start or a frame, broken, or larger than
// ReplayFormat::kMaxFileBytes is refused with one line saying why. A file whose frames stop at a
// frame's end without the end (the recording run crashed or was killed) is a replay of those
// frames.
class ReplayReader {
public:
    enum class Item { Frame, Check, End, Over };

    // nullopt, with error saying why in one line (without the file's name), when refused.
    static std::optional<ReplayReader> Read(std::string bytes, std::string& error);
    // The same of a file; the error names it.
    static std::optional<ReplayReader> Load(const std::filesystem::path& file, std::string& error);

    const ReplayStart& start() const { return start_; }
    std::uint64_t frameCount() const { return frameCount_; }
    // The end, when the recording ran to it.
    const std::optional<ReplayEnd>& end() const { return end_; }

    // Steps to the next item after the start: a frame, a check (of the frame before) or the end.
    Item Next();
    // The frame the last Next stepped to, and the check.
    const ReplayFrame& frame() const { return frame_; }
    const WorldCheck& check() const { return check_; }
    // What the next Next will step to, without stepping.
    Item Peek() const;

private:
    class Cursor;

    ReplayReader() = default;
    bool Validate(std::string& error);
    bool ReadItem(Cursor& cursor, Item& item, std::string& error);

    std::string bytes_;
    std::size_t framesBegin_ = 0;
    std::size_t offset_ = 0;
    ReplayStart start_;
    std::uint64_t frameCount_ = 0;
    std::uint64_t framesRead_ = 0;  // by the item last read
    std::optional<ReplayEnd> end_;
    ReplayFrame frame_;
    WorldCheck check_;
};
