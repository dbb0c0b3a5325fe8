#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// The video module's encoder, behind VideoEncoder (which says what each call does).
class VideoEncoding {
public:
    virtual ~VideoEncoding() = default;

    virtual bool Open(const std::filesystem::path& file, int width, int height,
                      int framesPerSecond) = 0;
    // One frame of `rgba`, width * height * 4 bytes, the top row first.
    virtual bool Write(const std::uint8_t* rgba, int width, int height) = 0;
    virtual bool Finish() = 0;
    virtual const std::string& error() const = 0;
};
