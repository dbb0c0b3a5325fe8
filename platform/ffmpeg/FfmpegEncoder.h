/*
 * Declares an encoder that owns one output file from Open until Finish, a failure or its own
 * destruction.
 */
#pragma once

#include <filesystem>
#include <string>

#include "platform/video/VideoEncoding.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;
struct AVStream;

// VideoEncoder's work on FFmpeg's libraries, inside the video module.
class FfmpegEncoder final : public VideoEncoding {
public:
    FfmpegEncoder() = default;
    ~FfmpegEncoder() override;
    FfmpegEncoder(const FfmpegEncoder&) = delete;
    FfmpegEncoder& operator=(const FfmpegEncoder&) = delete;

    bool Open(const std::filesystem::path& file, int width, int height,
              int framesPerSecond) override;
    bool Write(const std::uint8_t* rgba, int width, int height) override;
    bool Finish() override;
    const std::string& error() const override { return error_; }

private:
    bool Fail(const std::string& why);
    // Writes the packets the encoder has ready; false means it failed and everything is released.
    bool Drain();
    void Release();

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    // Owned by format_ and freed with it.
    AVStream* stream_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    // Time of the next frame, counted in frames; Open sets it back to 0.
    long long next_ = 0;
    std::string error_;
};
