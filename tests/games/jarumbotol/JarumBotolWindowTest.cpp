#include <gtest/gtest.h>

#include "app/AutoplayDriver.h"
#include "core/AutoplayBot.h"
#include "platform/backend/SdlBackend.h"
#include "platform/engine/SceneManager.h"
#include "scenes/GameRegistry.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "tests/support/Harness.h"

namespace {

// The window turns to landscape when Paku Botol opens from the hub, and back for the hub.
TEST(JarumBotolWindowTest, TheWindowTurnsForPakuBotolAndBackForTheHub) {
    if (!SdlBackend::DisplayAvailable()) GTEST_SKIP() << "no display; run under xvfb-run";
    Harness harness(1.0f / 60.0f);
    harness.engine.scenes().SetSceneList(BuildSceneList());
    harness.engine.LoadScene(SceneIndex::kHub);
    SdlBackend window(harness.engine);
    WindowOptions options;
    options.fixedFrameTime = 1.0f / 60.0f;
    options.paceToDisplay = false;
    options.mouseMovesPointer = false;
    options.frames = 1;
    ASSERT_TRUE(window.Open(options));
    RgbaImage shot;
    ASSERT_TRUE(window.RunFrame(&shot));
    // 405 x 810, or smaller on a small display, always upright in the hub.
    const int width = shot.width, height = shot.height;
    EXPECT_LT(width, height);
    const GameEntry* game = GameAtScene(5);
    ASSERT_NE(game, nullptr);
    AutoplayDriver bot(harness.engine.input(), *game);
    // The driver presses the hub's card; the opening screen then waits for a tap.
    for (int i = 0; i < 30 && SceneManager::GetActiveScene().buildIndex != 5; ++i) {
        bot.BeforeFrame();
        window.RunFrame();
    }
    ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, 5);
    window.RunFrame(&shot);
    EXPECT_EQ(shot.width, height);
    EXPECT_EQ(shot.height, width);
    ASSERT_TRUE(TapButton(harness.engine.input(), "HomeButton"));
    for (int i = 0; i < 3; ++i) window.RunFrame(&shot);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, SceneIndex::kHub);
    EXPECT_EQ(shot.width, width);
    EXPECT_EQ(shot.height, height);
}

}  // namespace
