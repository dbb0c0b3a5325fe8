#include "platform/backend/gl/PngFile.h"

#include "platform/engine/Log.h"

// A page writes no screenshots (the browser takes its own) and reads no PNG files: libpng is not
// part of its build.
bool PngFile::Write(const std::filesystem::path& file, const RgbaImage&) {
    Log::Error("screenshot: a page writes no files; " + file.string() + " not written");
    return false;
}

std::optional<RgbaImage> PngFile::Read(const std::filesystem::path&, std::string& problem) {
    problem = "a page reads no PNG files";
    return std::nullopt;
}
