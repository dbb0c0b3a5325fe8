/*
 * Checks what clip playing and writing do when the video module cannot be loaded, and that they
 * recover once it can. Each test points the module loader at an empty folder for as long as a
 * scoped object lives. A player and an encoder used in that time must fail with the same error and
 * one log line between them.
 */
#include "platform/video/VideoModule.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/ModuleLoader.h"
#include "platform/storage/ContentFolder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Texture2D.h"
#include "platform/video/VideoEncoder.h"
#include "platform/video/VideoPlayer.h"
#include "tests/support/Harness.h"
#include "tests/support/ScopedModuleFolder.h"

namespace {

// The start of the log line, up to the reason in brackets. The player's error has the same text
// without the "video: " prefix.
constexpr const char* kUnavailable = "video: the clip player is not available (";

// Hands the image back through the reference so that a test can check what is shown on it.
VideoPlayer* MakePlayer(Image*& image) {
    GameObject* object = GameObject::Create("Video");
    image = object->AddComponent<Image>();
    auto* player = object->AddComponent<VideoPlayer>();
    player->targetImage = image;
    return player;
}

TEST(VideoModuleTest, WithoutTheModuleNoClipPlaysNoneIsWrittenAndTheLogSaysWhyOnce) {
    Harness h{1.0f / 60.0f};
    const TempFolder empty;
    const ScopedModuleFolder missing(VideoModule::Loader(), empty.path());
    Image* image = nullptr;
    VideoPlayer* player = MakePlayer(image);
    EXPECT_FALSE(player->SetUrl(ContentPath("promo/videos/panjatpinang.mp4")));
    EXPECT_TRUE(player->error().starts_with("the clip player is not available ("))
        << player->error();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(image->sprite(), nullptr);
    // Half a second of frames, to show that a refused clip does not start later.
    h.backend.RunFrames(30);
    EXPECT_EQ(player->frameCount(), 0u);

    VideoEncoder encoder;
    EXPECT_FALSE(encoder.Open(h.data.path() / "clip.mp4", 16, 16, 12));
    EXPECT_EQ(encoder.error(), player->error());
    Texture2D frame;
    frame.Resize(16, 16);
    // Writing and finishing after a failed Open must report failure too, and leave no file behind.
    EXPECT_FALSE(encoder.Write(frame));
    EXPECT_FALSE(encoder.Finish());
    EXPECT_FALSE(std::filesystem::exists(h.data.path() / "clip.mp4"));
    // Two refusals, from the player and the encoder, yet one line in the log.
    EXPECT_EQ(h.log.Count(kUnavailable), 1);
}

TEST(VideoModuleTest, APlayerMadeOnceTheModuleIsBackPlays) {
    Harness h{1.0f / 60.0f};
    {
        const TempFolder empty;
        const ScopedModuleFolder missing(VideoModule::Loader(), empty.path());
        Image* image = nullptr;
        // The failure has to happen first: the test shows that it is not remembered once the block
        // ends and the loader's folder is put back.
        EXPECT_FALSE(MakePlayer(image)->SetUrl(ContentPath("promo/videos/panjatpinang.mp4")));
    }
    Image* image = nullptr;
    VideoPlayer* player = MakePlayer(image);
    ASSERT_TRUE(player->SetUrl(ContentPath("promo/videos/panjatpinang.mp4"))) << player->error();
    h.backend.RunFrames(60);
    // One frame shown by SetUrl plus twelve in the second that follows.
    EXPECT_EQ(player->frameCount(), 13u);
    EXPECT_NE(image->sprite(), nullptr);
}

}  // namespace
