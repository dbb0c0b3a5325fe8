/*
 * Turns numbers, floats and text into the replay's bytes, and decides which floats may be written
 * as small whole steps. GridOf and TicksOf accept a value only if OfGrid or FrameTimeOfTicks gives
 * the very same float back, so the short form loses nothing. The Put functions write to a buffer
 * the caller has made large enough and return the bytes used.
 */
#include "platform/replay/ReplayCoding.h"

#include <cmath>
#include <cstring>

#include "platform/replay/Replay.h"

namespace ReplayCoding {

namespace {
// Whole grid steps up to 2^24 are floats exactly, and so are they divided by the grid.
constexpr float kLargestGrid = 16777216.0f;
}  // namespace

std::size_t PutVarint(std::uint64_t value, std::uint8_t* out) {
    std::size_t n = 0;
    // The high bit marks that more groups follow: 300 becomes 0xAC, 0x02.
    while (value >= 0x80) {
        out[n++] = static_cast<std::uint8_t>(value | 0x80);
        value >>= 7;
    }
    out[n++] = static_cast<std::uint8_t>(value);
    return n;
}

std::uint64_t ZigZag(std::int64_t value) {
    // Small steps of either sign stay small: 0, -1, 1, -2 become 0, 1, 2, 3.
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

std::int64_t UnZigZag(std::uint64_t value) {
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

std::uint32_t BitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float FloatOfBits(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::size_t PutFloat(float value, std::uint8_t* out) {
    const std::uint32_t bits = BitsOf(value);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    return 4;
}

// 10.5 pixels is grid step 672; a third of a pixel falls between steps and gives nothing.
std::optional<std::int64_t> GridOf(float value) {
    const float scaled = value * kGridPerPixel;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= kLargestGrid) return std::nullopt;
    if (scaled != std::trunc(scaled)) return std::nullopt;
    const auto grid = static_cast<std::int64_t>(scaled);
    // -0 is no grid point: it would come back as +0.
    if (OfGrid(grid) != value || std::signbit(OfGrid(grid)) != std::signbit(value)) {
        return std::nullopt;
    }
    return grid;
}

float OfGrid(std::int64_t grid) {
    return static_cast<float>(grid) / kGridPerPixel;
}

std::optional<std::int64_t> TicksOf(float frameTime) {
    if (!std::isfinite(frameTime) || frameTime < 0.0f) return std::nullopt;
    const double ticks = std::round(static_cast<double>(frameTime) * ReplayFormat::kTicksPerSecond);
    if (ticks > static_cast<double>(ReplayFormat::kMaxFrameTicks)) return std::nullopt;
    const auto whole = static_cast<std::int64_t>(ticks);
    // A frame of 1/60 s rounds to 167 ticks, which come back as 0.0167 s, another float, so it has
    // no whole ticks.
    if (ReplayFormat::FrameTimeOfTicks(whole) != frameTime) return std::nullopt;
    return whole;
}

std::int64_t RoundedTicks(float frameTime) {
    return static_cast<std::int64_t>(
        std::llround(static_cast<double>(frameTime) * ReplayFormat::kTicksPerSecond));
}

void AppendVarint(std::string& out, std::uint64_t value) {
    // 64 bits in groups of 7 take at most ten bytes.
    std::uint8_t bytes[10];
    const std::size_t n = PutVarint(value, bytes);
    out.append(reinterpret_cast<const char*>(bytes), n);
}

void AppendText(std::string& out, const std::string& text) {
    AppendVarint(out, text.size());
    out += text;
}

}  // namespace ReplayCoding

float ReplayFormat::FrameTimeOfTicks(std::int64_t ticks) {
    return static_cast<float>(static_cast<double>(ticks) / kTicksPerSecond);
}
