#pragma once

#include <filesystem>
#include <string>

class Texture2D;
struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

// Reads the frames of one local video file with FFmpeg, over and over: after the last frame
// the first comes again. Only plain files are opened (no other protocol, whatever the name
// says), in a few container formats; frames larger than the limits are refused.
class VideoDecoder {
public:
    struct Limits {
        int maxWidth = 1280;
        int maxHeight = 1280;
    };

    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Reads the header and decodes the first frame; false, with error() saying why, for a file
    // that is missing, is no video, or does not decode within the limits.
    bool Open(const std::filesystem::path& file, const Limits& limits);
    void Close();
    bool IsOpen() const { return format_ != nullptr; }

    int width() const { return width_; }
    int height() const { return height_; }
    // The video's own rate, from 1 to 120.
    double framesPerSecond() const { return framesPerSecond_; }
    const std::string& error() const { return error_; }

    // Decodes the next frame, starting over after the last; false (and closed) when the file
    // stops decoding.
    bool Decode();
    // The frame decoded last, as opaque RGBA at the video's size.
    void CopyTo(Texture2D& picture);

private:
    bool Fail(const std::string& why);
    bool OpenStream(const std::filesystem::path& file);
    bool OpenCodec();
    // Receives one frame from the codec, feeding it packets as it asks; at the end it starts
    // the file over once.
    bool ReceiveFrame();
    bool FeedPacket(bool& ended);
    bool Rewind();
    bool CheckFrame();

    Limits limits_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    int stream_ = -1;
    int width_ = 0;
    int height_ = 0;
    double framesPerSecond_ = 0.0;
    bool draining_ = false;
    std::string error_;
};
