#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/backend/gl/RgbaImage.h"

// Reads back the PNG files our writer makes (RGBA, eight bits, stored deflate blocks, filter 0)
// and checks every checksum on the way; anything else is refused with a reason.
struct StoredPngReader {
    static std::optional<RgbaImage> Decode(const std::string& bytes, std::string& problem);
    static std::optional<RgbaImage> Read(const std::filesystem::path& file, std::string& problem);
};
