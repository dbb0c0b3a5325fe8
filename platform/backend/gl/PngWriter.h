#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/backend/gl/RgbaImage.h"

// Writes screenshots as PNG without a compression library: the image data goes into stored
// (uncompressed) deflate blocks, which every PNG reader accepts. Files are larger than a
// compressing writer's, which a screenshot can afford.
class PngWriter {
public:
    static std::vector<std::uint8_t> Encode(const RgbaImage& image);
    // False, with an error line, when the file cannot be written whole.
    static bool Write(const std::filesystem::path& file, const RgbaImage& image);

    static std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
    static std::uint32_t Adler32(const std::uint8_t* data, std::size_t size);
};
