#pragma once

#include <cstddef>
#include <string>

// What a player of a windowed run would have felt: the frames that took longer than one
// refresh at 60 Hz once the first second (start-up, first shaders, the sound device) is past,
// and the most memory the process held. Asked for with --frame-report, for long soaks.
class FrameReport {
public:
    static constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
    static constexpr double kSettlingSeconds = 1.0;

    // One frame that took the given real seconds, the given seconds after the run's first frame.
    void Add(double secondsSinceFirstFrame, double frameSeconds);
    // "window: 10000 frames, 0 over 16.7 ms after the first second (longest 12.3 ms), peak
    // resident 142 MiB"
    std::string Line() const;

private:
    std::size_t frames_ = 0;
    std::size_t slow_ = 0;
    double longest_ = 0.0;  // after the first second
};
