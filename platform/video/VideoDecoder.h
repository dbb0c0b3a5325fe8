#pragma once

#include <filesystem>
#include <memory>
#include <string>

class Texture2D;
class VideoDecoding;

// Reads the frames of one local video file with FFmpeg, over and over: after the last frame
// the first comes again. Only plain files are opened (no other protocol, whatever the name
// says), in a few container formats; frames larger than the limits are refused. FFmpeg's code
// is the video module's (VideoModule.h), opened at the first Open; without the module no file
// opens, and error() says why.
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
    bool IsOpen() const;

    int width() const;
    int height() const;
    // The video's own rate, from 1 to 120.
    double framesPerSecond() const;
    const std::string& error() const;

    // Decodes the next frame, starting over after the last; false (and closed) when the file
    // stops decoding.
    bool Decode();
    // The frame decoded last, as opaque RGBA at the video's size.
    void CopyTo(Texture2D& picture);

private:
    // The module's decoder, made at the first Open; false when the module is not available.
    bool Ready();

    std::unique_ptr<VideoDecoding> decoding_;
    std::string error_;
};
