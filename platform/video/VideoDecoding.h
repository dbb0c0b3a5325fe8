#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// The video module's decoder, behind VideoDecoder (which says what each call does).
class VideoDecoding {
public:
    virtual ~VideoDecoding() = default;

    virtual bool Open(const std::filesystem::path& file, int maxWidth, int maxHeight) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual double framesPerSecond() const = 0;
    virtual const std::string& error() const = 0;
    virtual bool Decode() = 0;
    // Writes the frame decoded last into `rgba`: width() * height() * 4 bytes, the top row
    // first. False when it cannot be converted.
    virtual bool CopyTo(std::uint8_t* rgba) = 0;
};
