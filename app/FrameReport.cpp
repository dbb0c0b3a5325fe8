/*
 * Gathers the timings and allocation counts of a run's frames and reduces them to one-line
 * summaries. Add turns each frame's seconds into microseconds and appends them to vectors that
 * grow in step, and the line builders work out medians, means and maxima only when a line is asked
 * for. Building a line leaves the samples as they were, so it can be done more than once.
 */
#include "app/FrameReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "platform/engine/AllocationCount.h"
#include "platform/engine/MemoryUse.h"

namespace {

double PeakResidentMiB() {
    return static_cast<double>(MemoryUse::Now().peakResidentBytes) / (1024.0 * 1024.0);
}

// The value below which the given fraction of them lie (the nearest rank); 0 for none.
double Quantile(std::vector<double> values, double fraction) {
    // Without this the unsigned size() - 1 below would wrap round on an empty vector.
    if (values.empty()) return 0.0;
    const auto last = static_cast<double>(values.size() - 1);
    // Ranks run from 0 to size - 1 and round up: with 4 values and 0.5, 1.5 becomes 2, the third
    // smallest, so an even count gives the upper of its two middle values.
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * last));
    // This reorders the vector it works on, which is why the values are taken by copy.
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(rank),
                     values.end());
    return values[rank];
}

double Largest(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

double Mean(const std::vector<double>& values) {
    if (values.empty()) return 0.0;
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

}  // namespace

void FrameReport::Reserve(int frames) {
    // A negative count would turn into a huge size when cast, so it becomes 0 first.
    const auto room = static_cast<std::size_t>(std::max(frames, 0));
    gameMicroseconds_.reserve(room);
    botMicroseconds_.reserve(room);
    allocations_.reserve(room);
}

void FrameReport::Add(const Frame& frame) {
    ++frames_;
    // Comes after the frame is counted and before anything else is, so the printed frame count may
    // be larger than the number of samples.
    if (frame.secondsSinceFirstFrame < kSettlingSeconds) return;
    if (frame.gameSeconds > kFrameBudgetSeconds) ++slow_;
    gameMicroseconds_.push_back(frame.gameSeconds * 1e6);
    botMicroseconds_.push_back(frame.botSeconds * 1e6);
    allocations_.push_back(static_cast<double>(frame.allocations));
    clipDecoding_ += frame.clipDecodingAllocations;
}

std::string FrameReport::WindowLine() const {
    char line[240];
    std::snprintf(line, sizeof line,
                  "window: %zu frames, %zu over %.1f ms after the first second (longest %.1f ms), "
                  "bot %.1f us median, peak resident %.0f MiB",
                  frames_, slow_, kFrameBudgetSeconds * 1000.0, Largest(gameMicroseconds_) / 1000.0,
                  Quantile(botMicroseconds_, 0.5), PeakResidentMiB());
    return line;
}

std::string FrameReport::HeadlessLine() const {
    // This text stands as it is when allocations are not counted, so the line below has one format
    // for both cases.
    char allocations[96] = "allocations not counted";
    if (AllocationCount::Counting()) {
        std::snprintf(allocations, sizeof allocations, "allocations %.0f median, %.3f mean",
                      Quantile(allocations_, 0.5), Mean(allocations_));
    }
    char line[320];
    std::snprintf(line, sizeof line,
                  "frame report: %zu frames; game %.1f us median, %.1f us p99, %.1f us max; "
                  "bot %.1f us median; %s per frame after the first second; peak resident %.0f "
                  "MiB",
                  frames_, Quantile(gameMicroseconds_, 0.5), Quantile(gameMicroseconds_, 0.99),
                  Largest(gameMicroseconds_), Quantile(botMicroseconds_, 0.5), allocations,
                  PeakResidentMiB());
    return line;
}
