#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/ui/RgbaImage.h"

// Pictures as PNG files, through libpng: screenshots are written with it, and read back by
// whatever checks what was written.
class PngFile {
public:
    // False, with an error line, when the file cannot be written whole; a failed write leaves
    // nothing under the asked name.
    static bool Write(const std::filesystem::path& file, const RgbaImage& image);
    // The picture as eight-bit RGBA, or nullopt with what went wrong in problem.
    static std::optional<RgbaImage> Read(const std::filesystem::path& file, std::string& problem);
};
