#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What a replay holds: the state a run starts from, then one entry per frame of its input, a
// check of the world's state every second, and, once the run has ended, its end. The file is
// written as the run goes, so one cut short by a crash still holds every frame before it.
namespace ReplayFormat {

inline constexpr char kMagic[] = "tavoro replay\n";
inline constexpr std::size_t kMagicSize = sizeof(kMagic) - 1;
inline constexpr std::uint32_t kVersion = 1;

// Limits a reader holds a file to; past them it is refused whole.
inline constexpr std::size_t kMaxFileBytes = 64u << 20;
inline constexpr std::size_t kMaxBuildBytes = 200;
inline constexpr std::size_t kMaxEntries = 64;
inline constexpr std::size_t kMaxKeyBytes = 256;
inline constexpr std::size_t kMaxValueBytes = 1u << 20;
inline constexpr int kMaxScreenSide = 16384;
inline constexpr int kMaxScene = 1000;
// A window records a frame's time in whole ticks of a tenth of a millisecond: steady frames then
// differ by a tick or two, which a frame writes in one byte. Up to ten seconds.
inline constexpr double kTicksPerSecond = 10'000.0;
inline constexpr std::int64_t kMaxFrameTicks = 100'000;

// The seconds a frame of the given whole ticks advances. Recorder and replay both reach
// a window's frame time through this, so both hand the engine the very same float.
float FrameTimeOfTicks(std::int64_t ticks);

}  // namespace ReplayFormat

// The preferences store's keys and values, byte for byte, in key order.
using StoredEntries = std::vector<std::pair<std::string, std::string>>;

// Where a run starts: the build that recorded it, the seed, the first scene and the screen it is
// laid out for, the frame time a frame has until one says otherwise, whether the autoplay bot
// played, and the store as it was before the first scene read it.
struct ReplayStart {
    std::string build;
    std::uint32_t seed = 0;
    int scene = 0;
    float frameTime = 1.0f / 60.0f;
    int screenWidth = 360;
    int screenHeight = 720;
    bool autoplay = false;
    StoredEntries stored;
};

// The overlay controls of the window (the test ads, the leaderboards) a click can work, which
// take the pointer before the game sees it.
enum class OverlayClick : std::uint8_t {
    None = 0,
    CloseInterstitial,
    SkipVideo,
    CloseLeaderboards
};

// One frame's input: the pointer as the engine's snapshot holds it (screen pixels from the
// bottom-left), the frame's time, the screen's size at its start and an overlay click before it.
struct ReplayFrame {
    bool down = false;
    bool up = false;
    bool held = false;
    float x = 0.0f;
    float y = 0.0f;
    float frameTime = 1.0f / 60.0f;
    int screenWidth = 360;
    int screenHeight = 720;
    OverlayClick click = OverlayClick::None;
};

// The world's state after a frame, taken every second: two runs that agree on it played alike.
struct WorldCheck {
    std::uint64_t frame = 0;  // counted from 0, the frame after which it was taken
    int scene = 0;
    std::uint64_t objects = 0;
    std::uint64_t randomDraws = 0;  // since the process started
    std::uint64_t transforms = 0;   // HashWorldTransforms()

    bool operator==(const WorldCheck&) const = default;
};

// How the run ended: its frame count and the store as the run left it.
struct ReplayEnd {
    std::uint64_t frames = 0;
    StoredEntries stored;

    bool operator==(const ReplayEnd&) const = default;
};
