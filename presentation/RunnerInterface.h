#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "presentation/SettingsControls.h"

class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;

// What a runner's screen says in its own words.
struct RunnerTexts {
    std::string title;
    std::string tapToPlay;
    std::string tutorial;
    // The collected-coins label before any level has ended.
    std::string noCoins;
    // The caption of a control in play that ends a level the player cannot finish; none when
    // empty.
    std::string giveUp;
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
    Ref<Button> giveUpButton;
};

// Builds the screen; addBelowOverlays puts a game's own elements above the play panels and
// below the tutorial, pause and end panels.
RunnerInterface BuildRunnerInterface(
    const RunnerTexts& texts, const std::function<void(Transform* canvas)>& addBelowOverlays);

// Gives every control its click listener: the switches, home and the
// leaderboard to the settings controller; pause, resume, closing the tutorial, the next level
// (Restart(true)) and a retry (Restart(false)) to the level controller.
template <class LevelController, class Settings>
void WireRunnerInterface(const RunnerInterface& ui, LevelController* level, Settings* settings) {
    // Home first has the level controller save what the level has given so far.
    const Ref<LevelController> lm = level;
    for (const Ref<Button>& home : ui.homeButtons) {
        home->onClick.AddPersistentListener([lm] {
            if (lm) lm->SaveBeforeLeaving();
        });
    }
    WireSettingsControls(ui.soundButton, ui.vibrateButton, ui.homeButtons, settings);
    WirePauseControls(ui.pauseButton, ui.resumeButton, ui.pauseMenu, level);
    const Ref<Settings> gm = settings;
    ui.leaderboardButton->onClick.AddPersistentListener([gm] {
        if (gm) gm->Leaderboard();
    });
    ui.tutorialCloseButton->onClick.AddPersistentListener([lm] {
        if (lm) lm->StopTutorial();
    });
    ui.nextLevelButton->onClick.AddPersistentListener([lm] {
        if (lm) lm->Restart(true);
    });
    ui.retryButton->onClick.AddPersistentListener([lm] {
        if (lm) lm->Restart(false);
    });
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
