#pragma once

#include <cstddef>
#include <string>
#include <vector>

// How a run's frames went, asked for with --frame-report, for long soaks. Every figure but the
// frame count leaves out the first second (start-up, the first level's build, the first shaders,
// the sound device). A window's run tells what a player would have felt: the frames that took
// longer than one refresh at 60 Hz and the longest. A headless one tells what the frame costs:
// the game's frame time, the bot's time before it and the heap allocations of the frame.
class FrameReport {
public:
    static constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
    static constexpr double kSettlingSeconds = 1.0;

    struct Frame {
        double secondsSinceFirstFrame = 0.0;
        double gameSeconds = 0.0;  // the engine's frame (in a window: until it was on screen)
        double botSeconds = 0.0;   // the bot's decisions before the frame
        std::size_t allocations = 0;
        std::size_t clipDecodingAllocations = 0;  // FFmpeg's, counted apart
    };

    // Room for this many frames, so a run of a known length allocates nothing as it reports.
    void Reserve(int frames);
    void Add(const Frame& frame);

    // "window: 10000 frames, 0 over 16.7 ms after the first second (longest 12.3 ms), bot 4.1 us
    // median, peak resident 142 MiB"
    std::string WindowLine() const;
    // "frame report: 600 frames; game 8.1 us median, 97.0 us p99, 10379.2 us max; bot 0.3 us
    // median; allocations 0 median, 0.000 mean per frame after the first second; peak resident 61
    // MiB" (allocations "not counted" in a build that cannot count them).
    std::string HeadlessLine() const;
    // The clip decoder's allocations after the first second, which the headless line leaves out.
    std::size_t clipDecodingAllocations() const { return clipDecoding_; }

private:
    std::size_t frames_ = 0;
    std::size_t slow_ = 0;
    std::size_t clipDecoding_ = 0;
    std::vector<double> gameMicroseconds_;
    std::vector<double> botMicroseconds_;
    std::vector<double> allocations_;
};
