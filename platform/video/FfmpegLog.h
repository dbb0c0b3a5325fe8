#pragma once

extern "C" {
#include <libavutil/log.h>
}

// The game writes its own line for a video that fails; the library's lines would only repeat
// it, so they are silenced once for the process.
inline void QuietFfmpegLog() {
    static const bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
    (void)quiet;
}
