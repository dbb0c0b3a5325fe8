#pragma once

#include <string>

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

// The game writes its own line for a video that fails; the library's lines would only repeat
// it, so they are silenced once for the process.
inline void QuietFfmpegLog() {
    static const bool quiet = (av_log_set_level(AV_LOG_QUIET), true);
    (void)quiet;
}

// An FFmpeg error code as the library words it.
inline std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}
