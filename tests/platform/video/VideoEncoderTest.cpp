/*
 * Writes a short clip of flat-coloured frames with the encoder, reads it back with the decoder,
 * and checks size, rate and colour. The order is Open, Write per frame, Finish, and the file is
 * opened for reading after that. A second test checks which sizes Open and Write turn down.
 */
#include "platform/video/VideoEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/ui/Texture2D.h"
#include "platform/video/VideoDecoder.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 36;
constexpr int kRate = 12;

// Frame i is one flat colour, a little redder each frame.
void Paint(int i, Texture2D& frame) {
    frame.Resize(kWidth, kHeight);
    std::vector<std::uint8_t>& pixels = frame.pixels();
    for (std::size_t p = 0; p < pixels.size(); p += 4) {
        pixels[p] = static_cast<std::uint8_t>(40 + i * 8);
        pixels[p + 1] = 120;
        pixels[p + 2] = 200;
    }
}

TEST(VideoEncoderTest, AWrittenClipDecodesAtItsSizeRateAndColours) {
    // Declared first, so it is destroyed after the encoder and decoder that work on a file inside
    // it.
    const TempFolder folder;
    const std::filesystem::path file = folder.path() / "clip.mp4";
    VideoEncoder encoder;
    ASSERT_TRUE(encoder.Open(file, kWidth, kHeight, kRate)) << encoder.error();
    Texture2D frame;
    for (int i = 0; i < 24; ++i) {
        Paint(i, frame);
        ASSERT_TRUE(encoder.Write(frame)) << encoder.error();
    }
    ASSERT_TRUE(encoder.Finish()) << encoder.error();

    VideoDecoder decoder;
    ASSERT_TRUE(decoder.Open(file, {})) << decoder.error();
    EXPECT_EQ(decoder.width(), kWidth);
    EXPECT_EQ(decoder.height(), kHeight);
    EXPECT_DOUBLE_EQ(decoder.framesPerSecond(), kRate);
    Texture2D picture;
    decoder.CopyTo(picture);
    ASSERT_EQ(picture.width(), kWidth);
    // Four bytes a pixel: (18 * 64 + 32) * 4 = byte 4736.
    const std::uint8_t* middle = &picture.pixels()[(kHeight / 2 * kWidth + kWidth / 2) * 4];
    // Lossy, but close to the first frame's colour.
    EXPECT_LE(std::abs(middle[0] - 40), 6);
    EXPECT_LE(std::abs(middle[1] - 120), 6);
    EXPECT_LE(std::abs(middle[2] - 200), 6);
    EXPECT_EQ(middle[3], 255);
}

TEST(VideoEncoderTest, AnOddSizeOrAFrameOfAnotherSizeIsRefused) {
    const TempFolder folder;
    VideoEncoder odd;
    EXPECT_FALSE(odd.Open(folder.path() / "odd.mp4", kWidth + 1, kHeight, kRate));
    EXPECT_EQ(odd.error(), "odd frame size");
    VideoEncoder encoder;
    ASSERT_TRUE(encoder.Open(folder.path() / "clip.mp4", kWidth, kHeight, kRate));
    Texture2D small;
    // 32 x 18 is even on both sides, so the mismatch with the opened size is what gets it refused.
    small.Resize(kWidth / 2, kHeight / 2);
    EXPECT_FALSE(encoder.Write(small));
    EXPECT_EQ(encoder.error(), "a frame of another size");
}

}  // namespace
