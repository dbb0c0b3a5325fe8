/*
 * Turns recorded frames into compact bytes by writing what changed since the frame before. Restart
 * and Frame share previous_: Restart seeds it from the start's values and Frame replaces it after
 * encoding, so frames must be encoded in the order they are to be read. Start, Check and End are
 * static and leave that state alone, so a check between two frames does not disturb their
 * differences.
 */
#include "platform/replay/ReplayWriter.h"

#include "platform/replay/ReplayCoding.h"

using namespace ReplayCoding;

namespace {

// The varint's low bit tells the two forms apart: 0 for a grid difference, 1 for a raw float
// following. A move of 3 grid steps zigzags to 6 and is written as 12. Both values must lie on the
// grid, or the difference could not restore the value exactly.
std::size_t PutCoordinate(float previous, float value, std::uint8_t* out) {
    const std::optional<std::int64_t> from = GridOf(previous);
    const std::optional<std::int64_t> to = GridOf(value);
    if (from && to) return PutVarint(ZigZag(*to - *from) << 1, out);
    const std::size_t n = PutVarint(1, out);
    return n + PutFloat(value, out + n);
}

// Only the new value must be a whole number of ticks. The previous one is rounded, so a reader has
// to round the same way before adding the difference.
std::size_t PutFrameTime(float previous, float value, std::uint8_t* out) {
    if (const std::optional<std::int64_t> ticks = TicksOf(value)) {
        return PutVarint(ZigZag(*ticks - RoundedTicks(previous)) << 1, out);
    }
    const std::size_t n = PutVarint(1, out);
    return n + PutFloat(value, out + n);
}

void AppendEntries(std::string& out, const StoredEntries& entries) {
    AppendVarint(out, entries.size());
    for (const auto& [key, value] : entries) {
        AppendText(out, key);
        AppendText(out, value);
    }
}

std::string FloatBytes(float value) {
    std::uint8_t bytes[4];
    PutFloat(value, bytes);
    return std::string(reinterpret_cast<const char*>(bytes), 4);
}

}  // namespace

std::string ReplayWriter::Start(const ReplayStart& start) {
    std::string out(ReplayFormat::kMagic, ReplayFormat::kMagicSize);
    AppendVarint(out, ReplayFormat::kVersion);
    AppendText(out, start.build);
    AppendVarint(out, start.seed);
    AppendVarint(out, static_cast<std::uint64_t>(start.scene));
    out += FloatBytes(start.frameTime);
    AppendVarint(out, static_cast<std::uint64_t>(start.screenWidth));
    AppendVarint(out, static_cast<std::uint64_t>(start.screenHeight));
    AppendVarint(out, start.autoplay ? 1 : 0);
    AppendEntries(out, start.stored);
    return out;
}

void ReplayWriter::Restart(const ReplayStart& start) {
    previous_ = ReplayFrame{};
    previous_.frameTime = start.frameTime;
    previous_.screenWidth = start.screenWidth;
    previous_.screenHeight = start.screenHeight;
}

std::size_t ReplayWriter::Frame(const ReplayFrame& frame, std::uint8_t* out) {
    std::uint8_t tag = (frame.down ? kDown : 0) | (frame.up ? kUp : 0) | (frame.held ? kHeld : 0);
    // Byte 0 is kept for the tag, which is complete only after every optional part has been
    // considered.
    std::size_t n = 1;
    if (frame.x != previous_.x || frame.y != previous_.y) {
        tag |= kPosition;
        n += PutCoordinate(previous_.x, frame.x, out + n);
        n += PutCoordinate(previous_.y, frame.y, out + n);
    }
    if (frame.frameTime != previous_.frameTime) {
        tag |= kFrameTime;
        n += PutFrameTime(previous_.frameTime, frame.frameTime, out + n);
    }
    if (frame.screenWidth != previous_.screenWidth ||
        frame.screenHeight != previous_.screenHeight) {
        tag |= kScreen;
        n += PutVarint(static_cast<std::uint64_t>(frame.screenWidth), out + n);
        n += PutVarint(static_cast<std::uint64_t>(frame.screenHeight), out + n);
    }
    // Compared with None rather than with the frame before, so the same click on two successive
    // frames is written twice.
    if (frame.click != OverlayClick::None) {
        tag |= kClick;
        out[n++] = static_cast<std::uint8_t>(frame.click);
    }
    out[0] = tag;
    previous_ = frame;
    previous_.click = OverlayClick::None;
    return n;
}

std::size_t ReplayWriter::Check(const WorldCheck& check, std::uint8_t* out) {
    std::size_t n = 0;
    out[n++] = kCheckSection;
    n += PutVarint(check.frame, out + n);
    n += PutVarint(static_cast<std::uint64_t>(check.scene), out + n);
    n += PutVarint(check.objects, out + n);
    n += PutVarint(check.randomDraws, out + n);
    // Least significant byte first, whatever the machine's byte order.
    for (int i = 0; i < 8; ++i) out[n++] = static_cast<std::uint8_t>(check.transforms >> (8 * i));
    return n;
}

std::string ReplayWriter::End(const ReplayEnd& end) {
    std::string out(1, static_cast<char>(kEndSection));
    AppendVarint(out, end.frames);
    AppendEntries(out, end.stored);
    return out;
}
