/*
 * Writes pictures to a temporary folder and reads them back through the same class, comparing size
 * and pixels. The failure tests check that a refused write is logged and that a refused read gives
 * a reason. Each test has its own folder, so no file carries over from one to another.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/backend/gl/PngFile.h"
#include "platform/engine/Log.h"
#include "tests/support/TempFolder.h"

namespace {

// Each channel follows its own formula, so swapped axes, rows or channels change the result.
// Values wrap at 256: x = 299 is stored as 43.
RgbaImage Gradient(int width, int height) {
    RgbaImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.At(x, y);
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = static_cast<std::uint8_t>(x ^ y);
            p[3] = static_cast<std::uint8_t>(255 - (x + y) % 256);
        }
    }
    return image;
}

TEST(PngFileTest, APictureComesBackPixelForPixel) {
    TempFolder folder;
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{5, 4}, std::pair{300, 257}}) {
        // The name is the same for each size, so later writes must replace the earlier picture.
        const auto file = folder.path() / "shot.png";
        const RgbaImage image = Gradient(width, height);
        ASSERT_TRUE(PngFile::Write(file, image));
        std::string problem;
        const auto read = PngFile::Read(file, problem);
        ASSERT_TRUE(read) << problem;
        EXPECT_EQ(read->width, width);
        EXPECT_EQ(read->height, height);
        EXPECT_EQ(read->pixels, image.pixels) << width << " x " << height;
        // The temporary name beside the target must be gone once the write has succeeded.
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "shot.png.part"));
    }
}

// The writer compresses: a flat picture takes a small part of its raw size.
TEST(PngFileTest, AFlatPictureIsStoredCompressed) {
    TempFolder folder;
    const auto file = folder.path() / "flat.png";
    RgbaImage image(400, 800);
    ASSERT_TRUE(PngFile::Write(file, image));
    // At four bytes a pixel the raw picture is 1280000 bytes, so the file must stay under 25600.
    EXPECT_LT(std::filesystem::file_size(file), image.pixels.size() / 50);
}

TEST(PngFileTest, AnUnwritablePlaceIsLoggedAndLeavesNothingBehind) {
    TempFolder folder;
    LogCapture log;
    // The parent folder does not exist, so the file cannot be opened.
    const auto file = folder.path() / "missing-folder" / "shot.png";
    EXPECT_FALSE(PngFile::Write(file, Gradient(2, 2)));
    EXPECT_TRUE(log.Contains("cannot write"));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(PngFile::Write(folder.path() / "empty.png", RgbaImage()));
    EXPECT_TRUE(log.Contains("nothing was drawn"));
}

TEST(PngFileTest, AFileThatIsNoPictureIsRefusedWithAReason) {
    TempFolder folder;
    const auto file = folder.path() / "broken.png";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // read.
    std::ofstream(file) << "not a picture";
    std::string problem;
    EXPECT_FALSE(PngFile::Read(file, problem));
    EXPECT_FALSE(problem.empty());
    EXPECT_FALSE(PngFile::Read(folder.path() / "missing.png", problem));
}

}  // namespace
