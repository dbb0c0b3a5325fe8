#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;

// What a runner's screen says in its own words.
struct RunnerTexts {
    std::string title;
    Color titleColor;
    std::string tapToPlay;
    std::string tutorial;
    // The collected-coins label before any level has ended.
    std::string noCoins;
};

// A runner's screen: one canvas with the opening, in-play, tutorial, pause, win and game-over
// panels, the labels the level controller fills, the progress bar, the coin icon and the parent
// of the flying coins. Every control has a name a player (or a bot) can find: "PlayArea",
// "NextLevelButton", "RetryButton", "PauseButton", "TutorialCloseButton", ...
struct RunnerInterface {
    Ref<Transform> canvas;
    Ref<GameObject> mainMenu;
    Ref<GameObject> inGameMenu;
    Ref<GameObject> inGameMainMenu;
    Ref<GameObject> tutorialMenu;
    Ref<GameObject> pauseMenu;
    Ref<GameObject> winMenu;
    Ref<GameObject> gameOverMenu;
    std::vector<Ref<Text>> coinText;
    std::vector<Ref<Text>> levelText;
    std::vector<Ref<Text>> mainScoreText;
    std::vector<Ref<Text>> bestScoreText;
    std::vector<Ref<Text>> collectedCoinText;
    Ref<Image> progressBar;
    Ref<Image> coinIcon;
    Ref<RectTransform> particlesParent;
    Ref<Transform> soundToggle;
    Ref<Transform> vibrateToggle;
    Ref<Button> soundButton;
    Ref<Button> vibrateButton;
    Ref<Button> leaderboardButton;
    std::vector<Ref<Button>> homeButtons;
    Ref<Button> pauseButton;
    Ref<Button> resumeButton;
    Ref<Button> tutorialCloseButton;
    Ref<Button> nextLevelButton;
    Ref<Button> retryButton;
};

// Builds the screen; addBelowOverlays puts a game's own elements above the play panels and
// below the tutorial, pause and end panels.
RunnerInterface BuildRunnerInterface(
    const RunnerTexts& texts, const std::function<void(Transform* canvas)>& addBelowOverlays);

// What the controls do, as the editor's click lists would say. Pause and resume also show and
// hide the pause panel.
struct RunnerActions {
    std::function<void()> toggleSound;
    std::function<void()> toggleVibrate;
    std::function<void()> leaderboard;
    std::function<void()> home;
    std::function<void()> pause;
    std::function<void()> resume;
    std::function<void()> stopTutorial;
    std::function<void()> nextLevel;
    std::function<void()> retry;
};
void WireRunnerInterface(const RunnerInterface& ui, const RunnerActions& actions);

// The controls as both runners wire them: the switches, the leaderboard and home to the
// settings controller, the rest to the level controller; next level advances, retry replays.
template <class LevelController, class Settings>
RunnerActions RunnerActionsFor(LevelController* level, Settings* settings) {
    const Ref<LevelController> lm = level;
    const Ref<Settings> gm = settings;
    return RunnerActions{
        .toggleSound =
            [gm] {
                if (gm) gm->ToggleSound();
            },
        .toggleVibrate =
            [gm] {
                if (gm) gm->ToggleVibrate();
            },
        .leaderboard =
            [gm] {
                if (gm) gm->Leaderboard();
            },
        .home =
            [gm] {
                if (gm) gm->Home();
            },
        .pause =
            [lm] {
                if (lm) lm->Pause();
            },
        .resume =
            [lm] {
                if (lm) lm->Resume();
            },
        .stopTutorial =
            [lm] {
                if (lm) lm->StopTutorial();
            },
        .nextLevel =
            [lm] {
                if (lm) lm->Restart(true);
            },
        .retry =
            [lm] {
                if (lm) lm->Restart(false);
            },
    };
}

// Hands the screen's panels and labels to a runner's level controller.
template <class LevelController>
void AssignRunnerInterface(LevelController& level, const RunnerInterface& ui) {
    level.InGameMenu = ui.inGameMenu;
    level.MainMenu = ui.mainMenu;
    level.WinMenu = ui.winMenu;
    level.GameOverMenu = ui.gameOverMenu;
    level.TutorialMenu = ui.tutorialMenu;
    level.InGameMainMenu = ui.inGameMainMenu;
    level.CoinText = ui.coinText;
    level.LevelText = ui.levelText;
    level.MainScoreText = ui.mainScoreText;
    level.BestScoreText = ui.bestScoreText;
    level.CollectedCoinText = ui.collectedCoinText;
    level.LevelProgressBar = ui.progressBar;
    level.CoinIcon = ui.coinIcon;
    level.UIParticlesParent = ui.particlesParent;
}
