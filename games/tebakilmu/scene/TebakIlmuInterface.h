#pragma once

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"

class Button;
class GameObject;
class Image;
class Text;
class Transform;

namespace Tavoro::TebakIlmu {

class GameManager;

// The quiz's colours. The four answer buttons share one colour: the right answer always sits
// on button 0, so a colour of its own would tell the player which one it is. Right and wrong
// are sky blue and orange, a pair people with every common form of colour blindness tell
// apart, and both differ from the buttons' cream; the status panel also says "BENAR" or
// "SALAH" in words.
struct QuizColors {
    static constexpr Color kAnswer = Color::FromHex(0xF6E7C8FFu);
    static constexpr Color kRight = Color::FromHex(0x56B4E9FFu);
    static constexpr Color kWrong = Color::FromHex(0xE69F00FFu);
    static constexpr Color kLabel = Color::FromHex(0x1A1A1AFFu);
};

// The quiz screen (portrait): the in-play menu with the pause button, the question counter,
// the coin counter, the time bar, the question, the four answer buttons under one layout
// parent and the status panel; the parent of the flying coins; the end screen with its six
// texts, its bar and the restart and home buttons; the pause menu with the sound and
// vibration switches. Every control has a name a player (or the bot) can find:
// "AnswerButton0" to "AnswerButton3", "RestartButton", "PauseButton", "ResumeButton", ...
struct TebakIlmuInterface {
    Ref<GameObject> inGameMenu;
    Ref<GameObject> endMenu;
    Ref<GameObject> pauseMenu;
    Ref<GameObject> answerStatusPanel;
    Ref<Text> questionText;
    Ref<Text> questionCountText;
    Ref<Text> endAnswerText;
    Ref<Text> endCorrectAnswerText;
    Ref<Text> endWrongAnswerText;
    Ref<Text> endScoreText;
    Ref<Text> endBestScoreText;
    Ref<Text> endCoinText;
    Ref<Image> endLevelBar;
    Ref<Image> timeBar;
    Ref<Image> coinIcon;
    Ref<Transform> coinCollectParent;
    std::vector<Ref<Button>> answerButtons;
    Ref<Transform> soundToggle;
    Ref<Transform> vibrateToggle;
    Ref<Button> soundButton;
    Ref<Button> vibrateButton;
    Ref<Button> pauseButton;
    Ref<Button> resumeButton;
    Ref<Button> restartButton;
    std::vector<Ref<Button>> homeButtons;
};

TebakIlmuInterface BuildTebakIlmuInterface();

// Gives every control its click listener, which calls the quiz's controller.
void WireTebakIlmuInterface(const TebakIlmuInterface& ui, GameManager* manager);

}  // namespace Tavoro::TebakIlmu
