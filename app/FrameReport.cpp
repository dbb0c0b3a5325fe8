#include "app/FrameReport.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/MemoryUse.h"

namespace {

double PeakResidentMiB() {
    return static_cast<double>(MemoryUse::Now().peakResidentBytes) / (1024.0 * 1024.0);
}

}  // namespace

void FrameReport::Add(double secondsSinceFirstFrame, double frameSeconds) {
    ++frames_;
    if (secondsSinceFirstFrame < kSettlingSeconds) return;
    longest_ = std::max(longest_, frameSeconds);
    if (frameSeconds > kFrameBudgetSeconds) ++slow_;
}

std::string FrameReport::Line() const {
    char line[200];
    std::snprintf(line, sizeof line,
                  "window: %zu frames, %zu over %.1f ms after the first second (longest %.1f ms), "
                  "peak resident %.0f MiB",
                  frames_, slow_, kFrameBudgetSeconds * 1000.0, longest_ * 1000.0,
                  PeakResidentMiB());
    return line;
}
