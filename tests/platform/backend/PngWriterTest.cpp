/*
 * Checks the PNG encoder against a separate decoder from the test folder, so a mistake in the
 * format cannot cancel itself out as it could with a matching reader. Checksums are tested first
 * on known inputs, then whole images go through memory, and last through a real file. A damaged
 * stream and refused writes cover the failing paths.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/gl/PngWriter.h"
#include "platform/engine/Log.h"
#include "tests/platform/backend/StoredPngReader.h"
#include "tests/support/TempFolder.h"

namespace {

// Gives neighbouring pixels different bytes in all four channels. At (299, 199) they are 43, 199,
// 236 and 13, the first and third having wrapped at 256.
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

// The decoder takes a string. Building it from the two iterators keeps zero bytes, which a copy
// from a C string would stop at.
std::string AsText(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// PNG closes each chunk with a CRC-32, and the zlib stream inside ends with an Adler-32, so a
// wrong value in either makes other readers reject the file.
TEST(PngWriterTest, ChecksumsMatchTheirPublishedCheckValues) {
    const std::string digits = "123456789";
    const auto* data = reinterpret_cast<const std::uint8_t*>(digits.data());
    EXPECT_EQ(PngWriter::Crc32(data, digits.size()), 0xCBF43926u);
    const std::string word = "Wikipedia";
    EXPECT_EQ(PngWriter::Adler32(reinterpret_cast<const std::uint8_t*>(word.data()), word.size()),
              0x11E60398u);
}

struct SizeCase {
    int width;
    int height;
};

TEST(PngWriterTest, ImagesRoundTripThroughOneOrManyStoredBlocks) {
    // 1 x 1 fits one block; 300 x 200 needs many, with a short last one.
    for (const SizeCase& size : {SizeCase{1, 1}, SizeCase{7, 3}, SizeCase{300, 200}}) {
        // A stored block holds at most 65535 bytes. The largest case has 200 rows of 1200 pixel
        // bytes and a filter byte, 240200 in all, so it takes at least four.
        const RgbaImage image = Gradient(size.width, size.height);
        std::string problem;
        const auto decoded = StoredPngReader::Decode(AsText(PngWriter::Encode(image)), problem);
        ASSERT_TRUE(decoded) << problem;
        EXPECT_EQ(decoded->width, size.width);
        EXPECT_EQ(decoded->height, size.height);
        EXPECT_EQ(decoded->pixels, image.pixels) << size.width << " x " << size.height;
    }
}

TEST(PngWriterTest, AFlippedByteIsCaughtByTheChecksums) {
    std::vector<std::uint8_t> png = PngWriter::Encode(Gradient(4, 4));
    // Flips a single bit, a change that a CRC-32 is certain to detect.
    png[png.size() / 2] ^= 0x40;
    std::string problem;
    EXPECT_FALSE(StoredPngReader::Decode(AsText(png), problem));
    EXPECT_NE(problem.find("CRC"), std::string::npos) << problem;
}

TEST(PngWriterTest, WritesTheFileAndReadsBackAPixel) {
    TempFolder folder;
    const auto file = folder.path() / "shot.png";
    RgbaImage image(5, 4);
    std::uint8_t* p = image.At(3, 2);
    p[0] = 10, p[1] = 200, p[2] = 30, p[3] = 255;
    ASSERT_TRUE(PngWriter::Write(file, image));
    std::string problem;
    const auto read = StoredPngReader::Read(file, problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(read->width, 5);
    EXPECT_EQ(read->height, 4);
    EXPECT_EQ(read->At(3, 2)[1], 200);
    // The mirrored position must still be zero, which shows that x and y were not swapped on the
    // way.
    EXPECT_EQ(read->At(2, 3)[1], 0);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "shot.png.part"));
}

TEST(PngWriterTest, AnUnwritablePlaceIsLoggedAndLeavesNothingBehind) {
    TempFolder folder;
    LogCapture log;
    const auto file = folder.path() / "missing-folder" / "shot.png";
    EXPECT_FALSE(PngWriter::Write(file, Gradient(2, 2)));
    EXPECT_TRUE(log.Contains("cannot write"));
    EXPECT_FALSE(std::filesystem::exists(file));
    // An image without pixels is refused for its own reason, so the log carries a different
    // message from the one above.
    EXPECT_FALSE(PngWriter::Write(folder.path() / "empty.png", RgbaImage()));
    EXPECT_TRUE(log.Contains("nothing was drawn"));
}

}  // namespace
