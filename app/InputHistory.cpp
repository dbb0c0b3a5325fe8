/*
 * Keeps a run's input as replay bytes in one fixed buffer. Frame and Check encode into a small
 * array on the stack, and Keep copies the result behind what is already there, then moves used_
 * on. Write puts the start's bytes and the used part of the buffer into a file.
 */
#include "app/InputHistory.h"

#include <cstring>
#include <fstream>

#include "platform/engine/Log.h"

InputHistory::InputHistory(const ReplayStart& start)
    : start_(ReplayWriter::Start(start)), writer_(start), room_(kRoomBytes) {}

void InputHistory::Frame(const ReplayFrame& frame) {
    std::uint8_t bytes[ReplayWriter::kMaxFrameBytes];
    const std::size_t size = writer_.Frame(frame, bytes);
    Keep(bytes, size);
    if (!full_) ++frames_;
}

void InputHistory::Check(const WorldCheck& check) {
    std::uint8_t bytes[ReplayWriter::kMaxCheckBytes];
    Keep(bytes, ReplayWriter::Check(check, bytes));
}

void InputHistory::Keep(const std::uint8_t* bytes, std::size_t size) {
    if (full_) return;
    const std::size_t used = used_.load(std::memory_order_relaxed);
    if (size > room_.size() - used) {
        // Stays set even if a later, smaller record would fit, since that would leave a gap in the
        // sequence.
        full_ = true;
        Log::Info("bug report: the input history is full after " + std::to_string(frames_) +
                  " frames; a report holds the run up to there");
        return;
    }
    std::memcpy(room_.data() + used, bytes, size);
    // Published only after the copy, so whoever reads the new length with acquire also sees the
    // bytes it covers.
    used_.store(used + size, std::memory_order_release);
}

bool InputHistory::Write(const std::filesystem::path& file, std::string& error) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(start_.data(), static_cast<std::streamsize>(start_.size()));
    out.write(reinterpret_cast<const char*>(room_.data()),
              static_cast<std::streamsize>(used_.load(std::memory_order_acquire)));
    // Closing flushes what is still buffered, so the test below also catches a write that fails
    // only then.
    out.close();
    if (out) return true;
    error = "cannot write " + file.string();
    return false;
}
