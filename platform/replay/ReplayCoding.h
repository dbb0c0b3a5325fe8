#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The byte forms the replay writer and reader share: unsigned numbers in 7-bit groups, low
// group first (a small number costs one byte), signed ones zig-zagged onto them, floats as their
// four bytes, low byte first.
namespace ReplayCoding {

// A frame's first byte: which parts of the frame follow, or, with kSection, a section.
inline constexpr std::uint8_t kDown = 1 << 0;
inline constexpr std::uint8_t kUp = 1 << 1;
inline constexpr std::uint8_t kHeld = 1 << 2;
inline constexpr std::uint8_t kPosition = 1 << 3;
inline constexpr std::uint8_t kFrameTime = 1 << 4;
inline constexpr std::uint8_t kScreen = 1 << 5;
inline constexpr std::uint8_t kClick = 1 << 6;
inline constexpr std::uint8_t kSection = 1 << 7;
inline constexpr std::uint8_t kCheckSection = kSection | 0;
inline constexpr std::uint8_t kEndSection = kSection | 1;

// A pointer coordinate is written as a step on a grid of 1/64 pixel when it and the one before
// lie on it (a mouse's whole pixels do), else as its own four bytes.
inline constexpr float kGridPerPixel = 64.0f;

std::size_t PutVarint(std::uint64_t value, std::uint8_t* out);
std::uint64_t ZigZag(std::int64_t value);
std::int64_t UnZigZag(std::uint64_t value);
std::size_t PutFloat(float value, std::uint8_t* out);
// A float's four bytes as a number, and back (the page's standard library has no bit_cast).
std::uint32_t BitsOf(float value);
float FloatOfBits(std::uint32_t bits);
// The coordinate's place on the grid, when it has one.
std::optional<std::int64_t> GridOf(float value);
float OfGrid(std::int64_t grid);
// A frame time's whole ticks, when it is ReplayFormat::FrameTimeOfTicks of them.
std::optional<std::int64_t> TicksOf(float frameTime);
// The nearest whole ticks of a frame time of at most ten seconds, from which the next
// frame's time is written as a step.
std::int64_t RoundedTicks(float frameTime);

void AppendVarint(std::string& out, std::uint64_t value);
void AppendText(std::string& out, const std::string& text);

}  // namespace ReplayCoding
