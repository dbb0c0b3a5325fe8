/*
 * Declares a decoder that holds one open video and its latest frame; FFmpeg's types are only
 * named, so an includer needs none of its headers.
 */
#pragma once

#include <filesystem>
#include <string>

#include "platform/video/VideoDecoding.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

// VideoDecoder's work on FFmpeg's libraries, inside the video module.
class FfmpegDecoder final : public VideoDecoding {
public:
    FfmpegDecoder();
    ~FfmpegDecoder() override;
    FfmpegDecoder(const FfmpegDecoder&) = delete;
    FfmpegDecoder& operator=(const FfmpegDecoder&) = delete;

    bool Open(const std::filesystem::path& file, int maxWidth, int maxHeight) override;
    void Close() override;
    // Close clears format_ and Fail calls Close, so a decoder that failed reads as not open.
    bool IsOpen() const override { return format_ != nullptr; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    double framesPerSecond() const override { return framesPerSecond_; }
    const std::string& error() const override { return error_; }
    bool Decode() override;
    bool CopyTo(std::uint8_t* rgba) override;

private:
    // Keeps the reason, closes everything and returns false, so a caller can return its result
    // directly.
    bool Fail(const std::string& why);
    bool OpenStream(const std::filesystem::path& file);
    bool OpenCodec();
    // Receives one frame from the codec, feeding it packets as it asks; at the end it starts
    // the file over once.
    bool ReceiveFrame();
    // Sets ended when the file has no more packets; a false result means the decoder has failed
    // and is closed.
    bool FeedPacket(bool& ended);
    bool Rewind();
    bool CheckFrame();
    bool WithinLimits(int width, int height);

    int maxWidth_ = 0;
    int maxHeight_ = 0;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    int stream_ = -1;
    int width_ = 0;
    int height_ = 0;
    double framesPerSecond_ = 0.0;
    // True from the end of the file until a rewind or Close, so the codec is told of the end once.
    bool draining_ = false;
    std::string error_;
};
