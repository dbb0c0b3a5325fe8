#pragma once

#include <filesystem>
#include <memory>
#include <string>

class Texture2D;
class VideoEncoding;

// Writes frames drawn by code into an H.264 video in an MP4 file, for the promotion clips the
// game ships and serves in its demo. Silent; a fixed rate; every frame the size given to Open.
// The encoder is the video module's (VideoModule.h), opened at the first Open.
class VideoEncoder {
public:
    VideoEncoder();
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Width and height must be even. False, with error(), when the file cannot be started.
    bool Open(const std::filesystem::path& file, int width, int height, int framesPerSecond);
    // Appends one frame of the size given to Open.
    bool Write(const Texture2D& frame);
    // Flushes the encoder and completes the file; the file is unusable without it.
    bool Finish();
    const std::string& error() const;

private:
    std::unique_ptr<VideoEncoding> encoding_;
    std::string error_;
};
