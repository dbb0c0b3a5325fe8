/*
 * Plays a shipped clip on an image, one game frame of 1/60 s at a time, and checks how many video
 * frames were shown, what the picture holds and how bad input is refused. SetUrl decodes and shows
 * the first frame itself, so the count is 1 before any game frame runs. A refused file returns
 * false, sets an error and takes the earlier picture off the image.
 */
#include "platform/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/storage/ContentFolder.h"
#include "tests/support/Harness.h"

namespace {

// A shipped clip: 256 x 144, 12 frames a second, 36 frames.
std::filesystem::path Clip() {
    return ContentPath("promo/videos/panjatpinang.mp4");
}

// The harness is a member, so it is ready before the constructor's body creates the objects.
class VideoPlayerTest : public ::testing::Test {
protected:
    VideoPlayerTest() {
        GameObject* object = GameObject::Create("Video");
        image = object->AddComponent<Image>();
        player = object->AddComponent<VideoPlayer>();
        player->targetImage = image;
    }

    void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before a player opens it. Binary mode keeps the bytes as given.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::string ReadFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    Harness h{1.0f / 60.0f};
    Image* image = nullptr;
    VideoPlayer* player = nullptr;
};

TEST_F(VideoPlayerTest, PlaysAtTheVideosOwnRateOnTheImageAndLoops) {
    ASSERT_TRUE(player->SetUrl(Clip())) << player->error();
    EXPECT_EQ(player->frameCount(), 1u);
    ASSERT_TRUE(image->sprite() && image->sprite()->texture);
    EXPECT_EQ(image->sprite()->texture->width(), 256);
    EXPECT_EQ(image->sprite()->texture->height(), 144);
    h.backend.RunFrames(60);  // one second of game time
    // 1 frame from SetUrl and 12 for the second played.
    EXPECT_EQ(player->frameCount(), 13u);
    // Past the 36th frame the clip starts over and keeps playing.
    h.backend.RunFrames(60 * 5);
    // Five more seconds add 60. The count runs on over the loops and does not restart with the
    // clip: 73 is the first frame of the third pass, 1 + 2 * 36.
    EXPECT_EQ(player->frameCount(), 73u);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(VideoPlayerTest, EveryNewFrameReachesThePicture) {
    ASSERT_TRUE(player->SetUrl(Clip()));
    // The version tells users of the texture that its pixels changed, so it has to grow along with
    // them.
    const std::uint64_t before = player->picture().version();
    // A copy, since the player goes on to change the picture.
    const std::vector<std::uint8_t> first = player->picture().pixels();
    h.backend.RunFrames(30);
    EXPECT_GT(player->picture().version(), before);
    EXPECT_NE(player->picture().pixels(), first);
    EXPECT_EQ(player->picture().pixels()[3], 255);  // opaque
}

TEST_F(VideoPlayerTest, AStoppedClockHoldsTheFrame) {
    ASSERT_TRUE(player->SetUrl(Clip()));
    // Playback follows game time: two seconds of frames pass here without moving the clip on.
    Time::SetTimeScale(0.0f);
    h.backend.RunFrames(120);
    EXPECT_EQ(player->frameCount(), 1u);
}

TEST_F(VideoPlayerTest, AFileThatDoesNotDecodeShowsNothing) {
    const std::filesystem::path folder = h.data.path();
    const std::string whole = ReadFile(Clip());
    // Makes sure the clip was really read; otherwise half of it would be just another empty file.
    ASSERT_GT(whole.size(), 1000u);
    WriteFile(folder / "garbage.mp4", std::string(4096, 'g'));
    WriteFile(folder / "empty.mp4", "");
    WriteFile(folder / "half.mp4", whole.substr(0, whole.size() / 2));
    WriteFile(folder / "text.mp4", "{\"promote_assets\": []}");
    // The last two are a file that was not written and the folder itself.
    const std::filesystem::path cases[] = {folder / "garbage.mp4", folder / "empty.mp4",
                                           folder / "half.mp4",    folder / "text.mp4",
                                           folder / "missing.mp4", folder};
    for (const auto& file : cases) {
        SCOPED_TRACE(file);
        // A good clip plays before each bad one, so the checks below show that the failure clears
        // the old picture and count, not just that nothing was there.
        ASSERT_TRUE(player->SetUrl(Clip()));
        EXPECT_FALSE(player->SetUrl(file));
        EXPECT_FALSE(player->error().empty());
        EXPECT_FALSE(player->isPlaying());
        EXPECT_EQ(image->sprite(), nullptr);
        h.backend.RunFrames(10);
        EXPECT_EQ(player->frameCount(), 0u);
    }
}

// The 256 width alone is over the 200 limit, which is enough to refuse the clip. The limits are
// inclusive: a clip of exactly 256 x 144 passes.
TEST_F(VideoPlayerTest, FramesLargerThanTheLimitsAreRefused) {
    player->limits = {200, 200};
    EXPECT_FALSE(player->SetUrl(Clip()));
    EXPECT_EQ(player->error(), "frames of 256x144 are larger than 200x200");
    player->limits = {256, 144};
    EXPECT_TRUE(player->SetUrl(Clip()));
}

// Names in the form of a web address, a list of files or a pipe must be refused like a file that
// does not exist.
TEST_F(VideoPlayerTest, ANameIsAlwaysALocalFile) {
    for (const char* name : {"http://127.0.0.1:9/clip.mp4", "concat:a.mp4|b.mp4", "pipe:0"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(player->SetUrl(name));
    }
}

}  // namespace
