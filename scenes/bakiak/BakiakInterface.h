#pragma once

#include <vector>

#include "platform/engine/Ref.h"

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;

namespace Tavoro::Bakiak {

class GameManager;
class LevelManager;

// The Bakiak screen: one canvas with the opening, in-play, tutorial, pause, win and game-over
// panels, the labels the level controller fills, the progress bar, the coin icon, the emoji
// notice and the parent of the flying coins and scores. Every control has a name a player (or
// the bot) can find: "PlayArea", "NextLevelButton", "RetryButton", "PauseButton", ...
struct BakiakInterface {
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
    Ref<RectTransform> emojiNotif;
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

BakiakInterface BuildBakiakInterface();

// Connects the controls to the controllers, as the editor's click lists would.
void WireBakiakInterface(const BakiakInterface& ui, LevelManager* level, GameManager* settings);

}  // namespace Tavoro::Bakiak
