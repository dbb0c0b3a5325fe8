#pragma once

#include <cstdint>

#include "platform/engine/ModuleTable.h"

class ModuleLoader;
class VideoDecoding;
class VideoEncoding;

// The table of the video module, the game's FFmpeg code, which the game opens the first time
// a video is decoded or encoded (or ahead of that on a thread of its own), so starting the
// game does not wait for FFmpeg's libraries. Change kVersion with the table's layout or with
// either interface.
struct VideoModule {
    static constexpr std::uint32_t kVersion = 1;
    static constexpr const char* kFileName = "tavoro_video_ffmpeg.so";
    static constexpr const char* kFactory = "tavoro_video_module";

    ModuleTable head;
    // Fresh, closed; the caller owns them.
    VideoDecoding* (*newDecoder)();
    VideoEncoding* (*newEncoder)();

    // The loader of the running game's video module.
    static ModuleLoader& Loader();
    // The module, opened on first use; nullptr (said once in the log) when it is not available.
    static const VideoModule* Open();
};
