#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/AutoplayDriver.h"
#include "games/bakiak/LevelManager.h"
#include "games/bakiak/Player.h"
#include "games/bakiak/scene/BakiakGame.h"
#include "games/bakiak/scene/BakiakLevelData.h"
#include "games/bakiak/scene/BakiakScene.h"
#include "platform/backend/SdlBackend.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "tests/support/Harness.h"
#include "tests/support/InterfaceLayout.h"
#include "tests/support/SceneLookup.h"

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

    // Runs the frames in the window, the bot playing unless told not to, and returns the last
    // one as drawn.
    RgbaImage Render(int frames, bool autoplay = true) {
        SdlBackend window(harness.engine);
        WindowOptions options;
        options.frames = frames;
        options.fixedFrameTime = 1.0f / 60.0f;
        options.paceToDisplay = false;
        EXPECT_TRUE(window.Open(options));
        AutoplayDriver bot(harness.engine.input(), bakiak);
        RgbaImage shot;
        for (int i = 0; i < frames; ++i) {
            if (autoplay) bot.BeforeFrame();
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

// The pixel at a screen point (pixels from the bottom-left, as the camera projects).
const std::uint8_t* PixelAt(const RgbaImage& image, Vector2 point) {
    const int x = std::clamp(static_cast<int>(point.x), 0, image.width - 1);
    const int y = std::clamp(image.height - 1 - static_cast<int>(point.y), 0, image.height - 1);
    return image.At(x, y);
}

// Whether some pixel within `reach` of the point passes the test.
template <class Test>
bool Near(const RgbaImage& image, Vector2 point, int reach, Test test) {
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            if (test(PixelAt(image,
                             point + Vector2(static_cast<float>(dx), static_cast<float>(dy))))) {
                return true;
            }
        }
    }
    return false;
}

bool Light(const std::uint8_t* p) {
    return p[0] > 215 && p[1] > 215 && p[2] > 200;
}
bool Dark(const std::uint8_t* p) {
    return p[0] < 80 && p[1] < 70 && p[2] < 60;
}
bool Gold(const std::uint8_t* p) {
    return p[0] > 200 && p[1] > 140 && p[1] < 225 && p[2] < 110;
}

// The player reads the count above the line (white ringed in dark), a block's number (dark on
// its light plate) and the coin icon (a round gold coin, not a square) where each belongs.
TEST_F(SceneRenderTest, TheCountTheBlockNumberAndTheCoinIconAreDrawnWhereTheyBelong) {
    using namespace Tavoro::Bakiak;
    LevelData level;
    level.name = "Look";
    level.road = {{-10.0f, 80.0f}};
    level.finishZ = 60.0f;
    // Far enough ahead that the count, which gives way to a gate's number close to it on
    // screen, stands clear of it.
    level.obstacles = {{0.0f, 12.0f, 5.0f, 7}};
    level.route = {{0.0f, 0.0f}, {0.0f, 60.0f}};
    Tavoro::Bakiak::LevelSet levels;
    levels.staticLevels = {level};
    levels.repeatableLevels = {level, level};
    harness.engine.scenes().SetSceneList({{"Bakiak", [levels] { BuildBakiakScene(levels); }}});
    harness.engine.LoadScene(0);
    const RgbaImage shot = Render(3, false);
    auto* level0 = FindObjectOfType<LevelManager>();
    ASSERT_NE(level0, nullptr);
    const Camera* camera = level0->MainCamera.Get();
    const auto onScreen = [camera](const char* name) {
        const Vector3 p =
            camera->WorldToScreenPoint(World::Current().Find(name)->transform()->position());
        return Vector2(p.x, p.y);
    };
    const Vector2 count = onScreen("PeopleCount");
    EXPECT_TRUE(Near(shot, count, 10, Light)) << "no white count at " << count.x << ", " << count.y;
    EXPECT_TRUE(Near(shot, count, 14, Dark)) << "no dark ring round the count";
    const Vector2 number = onScreen("CountLabel");
    EXPECT_TRUE(Near(shot, number, 12, Dark)) << "no dark block number";
    EXPECT_TRUE(Near(shot, number, 24, Light)) << "no light plate under the block number";
    // The opening panel shows the balance beside its icon.
    Transform* icon = FindAnywhere("Coins", World::Current().Find("MainMenu")->transform());
    ASSERT_NE(icon, nullptr);
    icon = icon->Find("Coin");
    ASSERT_NE(icon, nullptr);
    const Rect coin = icon->gameObject()->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_TRUE(Gold(PixelAt(shot, coin.center()))) << "the coin icon's middle is not gold";
    EXPECT_FALSE(Gold(PixelAt(shot, coin.min() + Vector2(1, 1)))) << "the coin icon is square";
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
