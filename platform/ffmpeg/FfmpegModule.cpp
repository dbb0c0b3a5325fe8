// The video module's one entry point: the game opens this library when it first decodes or
// encodes a video and asks it for its table.
#include "platform/engine/ModuleTable.h"
#include "platform/ffmpeg/FfmpegDecoder.h"
#include "platform/ffmpeg/FfmpegEncoder.h"
#include "platform/video/VideoModule.h"

namespace {

VideoDecoding* NewDecoder() {
    return new FfmpegDecoder();
}

VideoEncoding* NewEncoder() {
    return new FfmpegEncoder();
}

const VideoModule kModule = {{VideoModule::kVersion}, NewDecoder, NewEncoder};

}  // namespace

TAVORO_MODULE_EXPORT const ModuleTable* tavoro_video_module() {
    return &kModule.head;
}
