#pragma once

#include <filesystem>
#include <string>

class Texture2D;
struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;
struct AVStream;

// Writes frames drawn by code into an H.264 video in an MP4 file, for the promotion clips the
// game ships and serves in its demo. Silent; a fixed rate; every frame the size given to Open.
class VideoEncoder {
public:
    VideoEncoder() = default;
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Width and height must be even. False, with error(), when the file cannot be started.
    bool Open(const std::filesystem::path& file, int width, int height, int framesPerSecond);
    // Appends one frame of the size given to Open.
    bool Write(const Texture2D& frame);
    // Flushes the encoder and completes the file; the file is unusable without it.
    bool Finish();
    const std::string& error() const { return error_; }

private:
    bool Fail(const std::string& why);
    bool Drain();
    void Release();

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVStream* stream_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    long long next_ = 0;
    std::string error_;
};
