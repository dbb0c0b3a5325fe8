#include <gtest/gtest.h>

#include <set>

#include "app/AutoplayDriver.h"
#include "games/bakiak/LevelManager.h"
#include "games/bakiak/Player.h"
#include "platform/backend/SdlBackend.h"
#include "platform/engine/Screen.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "scenes/bakiak/BakiakGame.h"
#include "tests/support/Harness.h"
#include "tests/support/InterfaceLayout.h"

namespace {

// How many different colours a picture holds, up to a small cap.
std::size_t ColourCount(const RgbaImage& image) {
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < image.pixels.size() && colours.size() < 16; i += 4) {
        colours.insert(static_cast<std::uint32_t>(image.pixels[i]) << 16 |
                       static_cast<std::uint32_t>(image.pixels[i + 1]) << 8 | image.pixels[i + 2]);
    }
    return colours.size();
}

class SceneRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!SdlBackend::DisplayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run";
        harness.engine.scenes().SetSceneList(BuildSceneList());
    }

    // Runs the frames in the window, the bot playing, and returns the last one as drawn.
    RgbaImage Render(int frames) {
        SdlBackend window(harness.engine);
        WindowOptions options;
        options.frames = frames;
        options.fixedFrameTime = 1.0f / 60.0f;
        options.paceToDisplay = false;
        EXPECT_TRUE(window.Open(options));
        AutoplayDriver bot(harness.engine.input(), bakiak);
        RgbaImage shot;
        for (int i = 0; i < frames; ++i) {
            bot.BeforeFrame();
            window.RunFrame(i + 1 == frames ? &shot : nullptr);
        }
        return shot;
    }

    Harness harness{1.0f / 60.0f};
    const GameEntry bakiak = BakiakGame();
};

TEST_F(SceneRenderTest, TheHubIsDrawnAndItsBakiakButtonLeadsToBakiak) {
    harness.engine.LoadScene(SceneIndex::kHub);
    const RgbaImage hub = Render(2);
    EXPECT_GT(hub.width, 0);
    EXPECT_GT(ColourCount(hub), 2u);
    // The bot presses the hub's Bakiak button a few frames in, as a person would.
    Render(10);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, bakiak.sceneIndex);
}

TEST_F(SceneRenderTest, BakiakInPlayIsDrawn) {
    harness.engine.LoadScene(bakiak.sceneIndex);
    const RgbaImage play = Render(240);
    auto* level = FindObjectOfType<Tavoro::Bakiak::LevelManager>();
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->MainPlayer->isPlaying);
    EXPECT_GT(ColourCount(play), 8u);
}

// In real windows of each shape, drawn by the window's own backend: the hub and the shop lay
// themselves out for the window and keep every control and label clear of the others and of
// the banner's strip.
TEST_F(SceneRenderTest, TheHubAndTheShopHoldInWindowsOfEveryShape) {
    struct Size {
        int width;
        int height;
    };
    for (const Size& size : {Size{300, 900}, Size{405, 810}, Size{800, 500}}) {
        for (const int scene : {SceneIndex::kHub, SceneIndex::kShop}) {
            SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height) +
                         ", scene " + std::to_string(scene));
            Screen::SetSize(size.width, size.height);
            harness.engine.LoadScene(scene);
            SdlBackend window(harness.engine);
            WindowOptions options;
            options.width = size.width;
            options.height = size.height;
            options.frames = 2;
            options.paceToDisplay = false;
            options.fixedFrameTime = 1.0f / 60.0f;
            ASSERT_TRUE(window.Open(options));
            RgbaImage shot;
            ASSERT_TRUE(window.RunFrame());
            ASSERT_TRUE(window.RunFrame(&shot));
            EXPECT_EQ(shot.width, size.width);
            EXPECT_EQ(shot.height, size.height);
            EXPECT_GT(ColourCount(shot), 8u);
            const std::vector<std::string> problems = InterfaceLayout::Problems();
            EXPECT_TRUE(problems.empty()) << InterfaceLayout::Describe(problems);
        }
    }
}

}  // namespace
