/*
 * Builds the whole screen interface of the bottle game in code and connects its buttons. The
 * builder creates the canvas, the top strip, one label and arrow group per lane, the menus and the
 * two end panels, and collects what other code needs in one JarumBotolInterface. Home buttons,
 * replay buttons and score texts from several panels go into shared lists, so wiring treats each
 * list alike. Panels have to be built before the wiring runs, because it adds listeners only to
 * the buttons already in the struct.
 */
#include "scenes/jarumbotol/JarumBotolInterface.h"

#include <memory>
#include <string>

#include "core/Resize.h"
#include "games/jarumbotol/GameManager.h"
#include "games/jarumbotol/LevelManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "presentation/InterfaceBuilder.h"
#include "presentation/SettingsControls.h"

namespace Tavoro::JarumBotol {

namespace {

const Color kFlagRed = Color::FromHex(0xC8102EFFu);
const Color kBackdrop(0.0f, 0.0f, 0.0f, 0.5f);
const Color kHintBox(0.1f, 0.05f, 0.05f, 0.72f);
const Color kPanel(0.98f, 0.95f, 0.88f, 1.0f);
const Color kGo(0.2f, 0.65f, 0.3f, 1.0f);
const Color kNeutral(0.25f, 0.45f, 0.8f, 1.0f);
const Color kInk = Color::FromHex(0x3A2A1AFFu);
const Color kGold = Color::FromHex(0xFFD23FFFu);
const Color kPlayerArrow = kFlagRed;
const Color kOpponentArrow = Color::FromHex(0x2F5DA8FFu);
const Color kTrack(0.3f, 0.25f, 0.2f, 0.5f);

const Vector2 kMiddle(0.5f, 0.5f);
const Vector2 kTop(0.5f, 1.0f);
const Vector2 kTopLeft(0.0f, 1.0f);
const Vector2 kBottomMiddle(0.5f, 0.0f);

// Heights on the 360-unit landscape reference, from the bottom: the top strip, then each lane's
// name, its hits and the line the arrows' tips swing along.
constexpr float kTopStrip = 44.0f;
// The strip takes the heights from 316 to 360. A name 28 high centred on 296 reaches up to 310, so
// it stays clear of the strip.
constexpr float kNameY = 296.0f;
constexpr float kScoreY = 266.0f;
// The arrow stands on this height with its bottom edge, so at 24 high it covers 226 to 250.
constexpr float kArrowTipY = 226.0f;
constexpr float kLaneLabelWidth = 170.0f;
const Vector2 kArrowSize(28.0f, 24.0f);
const Vector2 kSmallButton(40.0f, 40.0f);

// The pivot is fixed in the middle, so the position gives the label's centre as an offset from the
// anchor, not a corner.
Text* Label(const std::string& name, Transform* parent, Vector2 anchor, Vector2 at, Vector2 size,
            int fontSize, const std::string& text, const Color& color) {
    return MakeText(name, parent, {anchor, kMiddle, at, size}, text, fontSize, color);
}

Button* LabelledButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 at,
                       Vector2 size, const Color& color, const std::string& caption,
                       int fontSize = 20) {
    return MakeLabelledButton(name, parent, {anchor, kMiddle, at, size}, color, caption, fontSize);
}

Image* Picture(const std::string& name, Transform* parent, const Placement& place,
               const Color& color, const std::string& sprite) {
    Image* image = MakeImage(name, parent, place, color);
    // Pictures let presses through to whatever lies beneath them, which the tap-to-start hint and
    // the faces of the switches depend on.
    image->SetRaycastTarget(false);
    // An empty sprite name leaves a plain rectangle in the given colour, as the hint box and the
    // swing track use it. Otherwise the sprite takes the size of the placement, cut to whole
    // units.
    if (!sprite.empty()) {
        const int w = static_cast<int>(place.size.x), h = static_cast<int>(place.size.y);
        image->SetSprite(std::make_shared<const Sprite>(Sprite{sprite, w, h}));
    }
    return image;
}

// A switch on the top strip: child 0 is the "on" picture, child 1 the "off" one.
Button* Switch(const std::string& name, Transform* parent, float x, const std::string& on,
               const std::string& off) {
    // Half the strip's height down puts the button on the strip's middle line: 22 below the top,
    // with 2 units spare above and below a 40-unit button.
    Button* button =
        MakeButton(name, parent, {kTop, kMiddle, {x, -kTopStrip / 2}, kSmallButton}, kNeutral);
    const Placement face{kMiddle, kMiddle, Vector2::zero(), {32, 32}};
    // The order of these two calls gives the faces their child indices, so swapping them would
    // swap the meaning of the switch.
    Picture("On", button->transform(), face, Color::white(), on);
    Picture("Off", button->transform(), face, Color::white(), off);
    return button;
}

// A hidden panel over the whole screen whose dim backdrop takes every press.
Transform* Overlay(const std::string& name, Transform* parent) {
    RectTransform* panel = MakeStretched(name, parent);
    // The backdrop's raycast target is not switched off as it is in Picture, and that is how it
    // catches the presses. It is made first, so the content added later lies over it and can still
    // be pressed.
    auto* backdrop =
        MakeStretched("Backdrop", panel->transform())->gameObject()->AddComponent<Image>();
    backdrop->SetColor(kBackdrop);
    // The panel is hidden before its content exists. Children added afterwards stay unseen with it
    // until the panel itself is activated.
    panel->gameObject()->SetActive(false);
    return panel->transform();
}

// A panel in the middle of a full-screen overlay, under its title.
Transform* Card(Transform* overlay, const std::string& title, const Color& titleColor) {
    // Centred 40 below the middle of the 360-unit height, the card covers 33 to 247 from the
    // bottom. The lanes' hits start at 249, so the card does not cover them.
    Transform* panel =
        MakeImage("Panel", overlay, {kMiddle, kMiddle, {0, -40}, {320, 214}}, kPanel)->transform();
    Label("Title", panel, kTop, {0, -26}, {300, 40}, 30, title, titleColor);
    return panel;
}

void BuildTopStrip(Transform* canvas) {
    RectTransform* strip = MakeElement("TopStrip", canvas, {kTop, kTop, Vector2::zero(), {0, 0}});
    // With the anchors spread over the full width, a size delta of 0 across means exactly as wide
    // as the canvas, while the second value remains a plain height.
    strip->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    strip->SetSizeDelta({0.0f, kTopStrip});
    auto* image = strip->gameObject()->AddComponent<Image>();
    image->SetColor(kFlagRed);
    image->SetRaycastTarget(false);
}

LaneInterface BuildLane(Transform* lanes, int index, int laneCount) {
    // Gives the middle of the lane as a fraction of the width. With four lanes the results are
    // 0.125, 0.375, 0.625 and 0.875. The count must be above zero, which holds because the only
    // caller loops up to it.
    const float across = (static_cast<float>(index) + 0.5f) / static_cast<float>(laneCount);
    const Vector2 anchor(across, 0.0f);
    // Lane 0 belongs to the player and gets the red name and arrow; the other lanes share the
    // opponents' colours.
    const bool player = index == 0;
    const std::string prefix = "Lane" + std::to_string(index);
    LaneInterface lane;
    lane.name = Label(prefix + "Name", lanes, anchor, {0, kNameY}, {kLaneLabelWidth, 28}, 20, "",
                      player ? kFlagRed : kInk);
    lane.score = Label(prefix + "Score", lanes, anchor, {0, kScoreY}, {120, 34}, 30, "0", kInk);
    // The arrow is a child of this element, so its position is an offset from the middle of the
    // swing and does not depend on where the lane lies.
    RectTransform* centre =
        MakeElement(prefix + "Swing", lanes, {anchor, kBottomMiddle, {0, kArrowTipY}, {172, 24}});
    Picture("Track", centre->transform(), {kTop, kMiddle, {0, 0}, {160, 4}}, kTrack, "");
    lane.swingCentre = centre;
    // With anchor and pivot both at the bottom middle, position zero puts the arrow's lower edge
    // on the swing line at the lane's centre.
    Image* arrow =
        Picture("Arrow", centre->transform(), {kBottomMiddle, kBottomMiddle, {0, 0}, kArrowSize},
                player ? kPlayerArrow : kOpponentArrow, "arrow");
    lane.arrow = arrow->GetComponent<RectTransform>();
    return lane;
}

void BuildMainMenu(Transform* canvas, JarumBotolInterface& ui) {
    Transform* menu = MakeStretched("MainMenu", canvas)->transform();
    ui.mainMenu = menu->gameObject();
    Button* sound = Switch("SoundToggle", menu, -60, "sound-on", "sound-off");
    Button* vibrate = Switch("VibrateToggle", menu, 0, "vibrate-on", "vibrate-off");
    // Both forms of the switch are kept: the button to receive the click and the transform to
    // reach its two face children.
    ui.soundButton = sound;
    ui.soundToggle = sound->transform();
    ui.vibrateButton = vibrate;
    ui.vibrateToggle = vibrate->transform();
    // Joins the same list as the home buttons of the pause and end panels, so one wiring pass
    // covers them.
    ui.homeButtons.push_back(LabelledButton("HomeButton", menu, kTop, {60, -kTopStrip / 2},
                                            {52, 40}, kNeutral, "Home", 14));
    // Only pictures here: a tap anywhere but on the top strip's buttons starts the match.
    Transform* hint =
        Picture("Hint", menu, {kMiddle, kMiddle, {0, -30}, {430, 130}}, kHintBox, "")->transform();
    Label("Title", hint, kTop, {0, -24}, {400, 40}, 32, "PAKU BOTOL", kGold);
    Label("HowTo", hint, kMiddle, {0, -2}, {400, 40}, 16,
          "Tap when your nail hangs over the bottle. The most hits when time runs out wins!",
          Color::white());
    Label("TapToPlay", hint, kBottomMiddle, {0, 20}, {400, 28}, 20, "Tap anywhere to start", kGold);
}

void BuildPauseMenu(Transform* inGame, JarumBotolInterface& ui) {
    // The pause panel is a child of the in-game menu, so it can be seen only while that menu is
    // active too.
    Transform* menu = Overlay("PauseMenu", inGame);
    ui.pauseMenu = menu->gameObject();
    Transform* panel = Card(menu, "Paused", kInk);
    Label("ClockNote", panel, kTop, {0, -62}, {300, 24}, 16, "The clock keeps running!", kFlagRed);
    ui.resumeButton =
        LabelledButton("ResumeButton", panel, kMiddle, {-72, -40}, {130, 48}, kGo, "Resume", 18);
    ui.homeButtons.push_back(LabelledButton("PauseHomeButton", panel, kMiddle, {72, -40}, {130, 48},
                                            kNeutral, "Home", 18));
}

void BuildInGameMenu(Transform* canvas, JarumBotolInterface& ui) {
    Transform* menu = MakeStretched("InGameMenu", canvas)->transform();
    ui.inGameMenu = menu->gameObject();
    Label("TimeCaption", menu, kTop, {-70, -kTopStrip / 2}, {80, 30}, 16, "Time",
          Color::FromHex(0xFFE3A3FFu));
    ui.countdownText =
        Label("CountdownLabel", menu, kTop, {0, -kTopStrip / 2}, {60, 40}, 30, "", Color::white());
    ui.pauseButton = LabelledButton("PauseButton", menu, kTopLeft, {32, -kTopStrip / 2},
                                    kSmallButton, kNeutral, "II");
    // Built after the pause button, so the backdrop lies over it and the button cannot be pressed
    // again while the panel is open.
    BuildPauseMenu(menu, ui);
    menu->gameObject()->SetActive(false);
}

// An end panel: its title, the two score rows, replay and home.
Transform* EndPanel(const std::string& name, Transform* canvas, const std::string& title,
                    const Color& titleColor, JarumBotolInterface& ui) {
    Transform* menu = Overlay(name, canvas);
    Transform* panel = Card(menu, title, titleColor);
    Label("ScoreCaption", panel, kMiddle, {-60, 38}, {120, 28}, 18, "Score", kInk);
    ui.mainScoreText.push_back(
        Label("ScoreLabel", panel, kMiddle, {60, 38}, {100, 30}, 24, "0", kInk));
    Label("BestCaption", panel, kMiddle, {-60, 8}, {120, 28}, 18, "Best", kInk);
    ui.bestScoreText.push_back(
        Label("BestScoreLabel", panel, kMiddle, {60, 8}, {100, 30}, 24, "0", kInk));
    ui.replayButtons.push_back(LabelledButton("ReplayButton", panel, kMiddle, {-72, -60}, {130, 48},
                                              kGo, "Play again", 18));
    ui.homeButtons.push_back(
        LabelledButton("HomeButton", panel, kMiddle, {72, -60}, {130, 48}, kNeutral, "Home", 18));
    return menu;
}

}  // namespace

JarumBotolInterface BuildJarumBotolInterface(int laneCount) {
    JarumBotolInterface ui;
    // Siblings draw in the order they are made. The strip comes before the menus so that their
    // buttons and captions appear on it, and the end panels come last to cover the rest.
    Transform* canvas = BuildCanvas();
    canvas->gameObject()->AddComponent<Resize>();
    BuildTopStrip(canvas);
    Transform* lanes = MakeStretched("Lanes", canvas)->transform();
    // Pushing in index order keeps ui.lanes[i] equal to lane i, which the scene relies on when it
    // matches lanes by number.
    for (int i = 0; i < laneCount; ++i) ui.lanes.push_back(BuildLane(lanes, i, laneCount));
    BuildMainMenu(canvas, ui);
    BuildInGameMenu(canvas, ui);
    ui.winMenu = EndPanel("WinMenu", canvas, "You win!", kGo, ui)->gameObject();
    ui.gameOverMenu = EndPanel("GameOverMenu", canvas, "You lose", kFlagRed, ui)->gameObject();
    return ui;
}

void WireJarumBotolInterface(const JarumBotolInterface& ui, LevelManager* level,
                             GameManager* settings) {
    // The listeners outlive this call, so they hold Refs to the level and the panel and test them
    // at each press. They must not capture ui, which is only a reference to the caller's struct.
    const Ref<LevelManager> lm = level;
    const Ref<GameObject> pauseMenu = ui.pauseMenu;
    WireSettingsControls(ui.soundButton, ui.vibrateButton, ui.homeButtons, settings);
    WirePauseControls(ui.pauseButton, ui.resumeButton, ui.pauseMenu, level);
    // A match that ran out during a pause leaves the pause panel up behind the end panel; the
    // next match starts without it.
    for (const Ref<Button>& replay : ui.replayButtons) {
        replay->onClick.AddPersistentListener([lm, pauseMenu] {
            // The two checks are separate, so the panel is hidden even if the level manager is
            // gone.
            if (pauseMenu) pauseMenu->SetActive(false);
            if (lm) lm->Restart();
        });
    }
}

}  // namespace Tavoro::JarumBotol
