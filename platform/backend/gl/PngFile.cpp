/*
 * Writes and reads RGBA pictures through libpng's simplified interface, in which one png_image
 * carries the size, the format and the error text from call to call. Writing goes to a
 * neighbouring file that is then renamed. Reading takes two steps, because the size must be known
 * before the pixels can be allocated.
 */
#include "platform/backend/gl/PngFile.h"

#include <png.h>

#include <system_error>

#include "platform/engine/Log.h"

namespace {

// libpng refuses a png_image whose version is not set, and expects the other fields to start at
// zero.
png_image BlankImage() {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    return image;
}

}  // namespace

bool PngFile::Write(const std::filesystem::path& file, const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0) {
        Log::Error("screenshot: nothing was drawn to write to " + file.string());
        return false;
    }
    png_image png = BlankImage();
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // Written beside the target and renamed over it, so a full disk never leaves half a picture
    // under the asked name.
    std::filesystem::path partial = file;
    // Appends to the whole name instead of replacing the extension: shot.png becomes
    // shot.png.part.
    partial += ".part";
    const bool written =
        png_image_write_to_file(&png, partial.c_str(), 0, image.pixels.data(), 0, nullptr) != 0;
    std::error_code error;
    if (written) std::filesystem::rename(partial, file, error);
    if (!written || error) {
        // The reason is copied before the clean-up below, which reuses error and would overwrite
        // it.
        const std::string why = written ? error.message() : png.message;
        std::filesystem::remove(partial, error);
        Log::Error("screenshot: cannot write " + file.string() + ": " + why);
        return false;
    }
    Log::Info("screenshot: wrote " + file.string() + " (" + std::to_string(image.width) + " x " +
              std::to_string(image.height) + ")");
    return true;
}

std::optional<RgbaImage> PngFile::Read(const std::filesystem::path& file, std::string& problem) {
    png_image png = BlankImage();
    if (!png_image_begin_read_from_file(&png, file.c_str())) {
        problem = png.message;
        return std::nullopt;
    }
    // Set between the two read steps, this makes libpng convert whatever the file holds to four
    // bytes per pixel.
    png.format = PNG_FORMAT_RGBA;
    RgbaImage image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        problem = png.message;
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}
