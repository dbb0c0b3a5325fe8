#pragma once

#include <vector>

#include "platform/engine/Ref.h"

class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;

namespace Tavoro::JarumBotol {

class GameManager;
class LevelManager;

// What one lane shows on the interface: the element its arrow swings about, the arrow, and
// the contestant's name and hits.
struct LaneInterface {
    Ref<RectTransform> swingCentre;
    Ref<RectTransform> arrow;
    Ref<Text> name;
    Ref<Text> score;
};

// The Paku Botol screen, laid out on the landscape reference of 720 x 360: a strip of lanes side
// by side with the player's first, the opening panel, the in-play clock and pause control with
// its pause panel, and the win and loss panels. The panels that must not let a press through to
// the lanes (pause, win, loss) cover the whole screen. Controls have names a player (or the
// bot) can find: "ReplayButton", "PauseButton", "ResumeButton", "SoundToggle", ...
struct JarumBotolInterface {
    std::vector<LaneInterface> lanes;
    Ref<GameObject> mainMenu;
    Ref<GameObject> inGameMenu;
    Ref<GameObject> pauseMenu;
    Ref<GameObject> winMenu;
    Ref<GameObject> gameOverMenu;
    Ref<Text> countdownText;
    std::vector<Ref<Text>> mainScoreText;
    std::vector<Ref<Text>> bestScoreText;
    Ref<Transform> soundToggle;
    Ref<Transform> vibrateToggle;
    Ref<Button> soundButton;
    Ref<Button> vibrateButton;
    Ref<Button> pauseButton;
    Ref<Button> resumeButton;
    std::vector<Ref<Button>> replayButtons;
    std::vector<Ref<Button>> homeButtons;
};

// laneCount lanes, the player's on the left.
JarumBotolInterface BuildJarumBotolInterface(int laneCount);

// Gives every control its click listener, which calls the level manager or the settings
// controller.
void WireJarumBotolInterface(const JarumBotolInterface& ui, LevelManager* level,
                             GameManager* settings);

}  // namespace Tavoro::JarumBotol
