/*
 * Fits a turned window into the usable area, shrinking it first because the move depends on the
 * final size.
 */
#include "platform/backend/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace {

// The start that keeps a span of length inside [areaStart, areaStart + areaLength], moved the
// least from start.
int KeptInside(int start, int length, int areaStart, int areaLength) {
    // The max keeps clamp's upper bound from falling below its lower one; a span longer than the
    // area starts at areaStart.
    return std::clamp(start, areaStart, std::max(areaStart, areaStart + areaLength - length));
}

}  // namespace

WindowRect TurnedWithin(const WindowRect& window, int width, int height, const WindowRect& area) {
    if (area.width > 0 && area.height > 0 && (width > area.width || height > area.height)) {
        // The tighter side decides: 1600 by 800 in a 1200 by 900 area shrinks by 0.75 to 1200 by
        // 600.
        const double shrink = std::min(static_cast<double>(area.width) / width,
                                       static_cast<double>(area.height) / height);
        width = std::max(1, static_cast<int>(std::floor(width * shrink)));
        height = std::max(1, static_cast<int>(std::floor(height * shrink)));
    }
    WindowRect turned{window.x, window.y, width, height};
    if (area.width > 0 && area.height > 0) {
        turned.x = KeptInside(turned.x, width, area.x, area.width);
        turned.y = KeptInside(turned.y, height, area.y, area.height);
    }
    return turned;
}
