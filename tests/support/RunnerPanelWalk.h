#pragma once

#include <functional>

#include <gtest/gtest.h>

#include "tests/support/InterfaceLayout.h"
#include "tests/support/SceneLookup.h"

// Walks a runner's screen through all its panels as a first-time player meets them, checking
// the layout of each: the opening screen, the tutorial, the bar in play, the pause panel, then
// the game-over and win panels. SceneTest is the game's scene test (with Tap, RunUntil,
// RunSeconds and Level()); start touches the play area and starts the level.
template <class SceneTest>
void WalkRunnerPanels(SceneTest& test, const std::function<void()>& start) {
    InterfaceLayout::ExpectClear("opening screen");
    start();
    ASSERT_TRUE(test.RunUntil([] { return Shown("TutorialMenu"); }, 2.0f));
    InterfaceLayout::ExpectClear("tutorial");
    test.Tap("TutorialCloseButton");
    test.RunSeconds(0.3f);
    ASSERT_TRUE(Shown("InGameMenu"));
    InterfaceLayout::ExpectClear("in play");
    test.Tap("PauseButton");
    ASSERT_TRUE(Shown("PauseMenu"));
    InterfaceLayout::ExpectClear("pause panel");
    test.Tap("ResumeButton");
    test.Level()->SetGameOver();
    ASSERT_TRUE(test.RunUntil([] { return Shown("GameOverMenu"); }, 5.0f));
    InterfaceLayout::ExpectClear("game-over panel");
    test.Tap("RetryButton");
    test.Level()->SetWin();
    ASSERT_TRUE(test.RunUntil([] { return Shown("WinMenu"); }, 5.0f));
    InterfaceLayout::ExpectClear("win panel");
}
