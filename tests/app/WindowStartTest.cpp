#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

// The program started as a player starts it, in a window on its splash: the first frame comes,
// the promotion panel's modules open on their own thread, and the hub shows its clip.
TEST(WindowStartTest, FromTheSplashTheHubPlaysItsPromotionClip) {
    const TempFolder folder;
    // A picture's run steps a fixed frame time, so the splash has given way to the hub within
    // these frames however fast the display lets them go.
    ChildProcess game(TavoroProgram(),
                      {"--screenshot", (folder.path() / "hub.png").string(), "--frames", "300",
                       "--seed", "1", "--data-dir", (folder.path() / "data").string()},
                      folder.path() / "out");
    ASSERT_TRUE(game.started());
    const std::optional<int> code = game.Wait(120.0);
    const std::string output = game.Output();
    if (code == 1 && output.find("no display") != std::string::npos) {
        GTEST_SKIP() << "no display; run under xvfb-run";
    }
    EXPECT_EQ(code, 0) << output;
    const std::size_t firstFrame = output.find("window: first frame on screen");
    const std::size_t shown = output.find("'s Video Showed Succesfully, Id:");
    ASSERT_NE(firstFrame, std::string::npos) << output;
    ASSERT_NE(shown, std::string::npos) << output;
    EXPECT_LT(firstFrame, shown);
    EXPECT_EQ(output.find("is not available"), std::string::npos) << output;
}

}  // namespace
