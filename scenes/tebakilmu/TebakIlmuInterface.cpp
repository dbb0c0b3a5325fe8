/*
 * Builds the quiz screen in code and connects its buttons to the game manager. The in-game menu
 * holds the top bar, the question, four answer buttons and the status panel; the end and pause
 * menus are hidden overlays made after it. Parts that change during play are stored in one
 * TebakIlmuInterface, so building must be finished before wiring, which reads the buttons from it.
 * The answer buttons are collected there too, but get no listener here.
 */
#include "scenes/tebakilmu/TebakIlmuInterface.h"

#include <memory>
#include <string>

#include "games/tebakilmu/GameManager.h"
#include "games/tebakilmu/StatusPanelPop.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "presentation/InterfaceBuilder.h"
#include "scenes/tebakilmu/QuizLayout.h"
#include "shop/SlotGrid.h"

namespace Tavoro::TebakIlmu {

namespace {

const Color kSky = Color::FromHex(0xFFF3E0FFu);
const Color kFlagRed = Color::FromHex(0xC8102EFFu);
// The last two hex digits are the opacity: 0x33 is 51 of 255, so the track is black at one fifth
// strength and tints whatever it lies on.
const Color kTrack = Color::FromHex(0x00000033u);
const Color kCard = Color::white();
const Color kGo = Color::FromHex(0x2A9D8FFFu);
const Color kNeutral = Color::FromHex(0x3D5A80FFu);
const Color kBackdrop(0.0f, 0.0f, 0.0f, 0.7f);
const Vector2 kTop(0.5f, 1.0f);
const Vector2 kMiddle(0.5f, 0.5f);
const Vector2 kTopLeft(0.0f, 1.0f);
const Vector2 kTopRight(1.0f, 1.0f);

// An element anchored at one point of its parent, its pivot in its middle.
Placement At(Vector2 anchor, Vector2 position, Vector2 size) {
    return {anchor, kMiddle, position, size};
}

Image* Decoration(const std::string& name, Transform* parent, const Placement& place,
                  const Color& color) {
    Image* image = MakeImage(name, parent, place, color);
    // Cards, bars and icons made here never catch a press, so one lying over a button would not
    // block it.
    image->SetRaycastTarget(false);
    return image;
}

// An image over the whole of its parent.
Image* Fill(const std::string& name, Transform* parent, const Color& color) {
    Image* image = MakeStretched(name, parent)->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

// A track with a fill over it that shows its fraction from the left.
Image* MakeBar(const std::string& name, Transform* parent, const Placement& place,
               const Color& fillColor) {
    Image* track = Decoration(name, parent, place, kTrack);
    Image* fill = Fill(name + "Fill", track->transform(), fillColor);
    // The fill always covers the whole track, and only the Filled type lets a fraction cut it.
    // Without this line the bar would show as full whatever amount is set.
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    // The caller gets the fill and not the track, because the fill is the part whose fraction
    // changes.
    return fill;
}

// A picture drawn from the named sprite in its own colours.
Image* Icon(const std::string& name, Transform* parent, const Placement& place,
            const std::string& sprite) {
    Image* icon = Decoration(name, parent, place, Color::white());
    icon->SetSprite(std::make_shared<const Sprite>(Sprite{sprite, 64, 64}));
    return icon;
}

// One face of a switch: its picture over its caption.
void SwitchFace(const std::string& name, Transform* button, const std::string& sprite,
                const std::string& caption) {
    Transform* face = MakeStretched(name, button)->transform();
    // In a button 72 high the picture covers 6 to 38 units from the top and the caption 47 to 69,
    // which leaves 9 units between them.
    Icon("Icon", face, At({0.5f, 1.0f}, {0, -22}, {32, 32}), sprite);
    MakeText("Caption", face, At({0.5f, 0.0f}, {0, 14}, {104, 22}), caption, 16, Color::white());
}

// A switch: its child 0 is the "on" picture and child 1 the "off" one.
Button* MakeSwitch(const std::string& name, Transform* parent, Vector2 at, const std::string& what,
                   const std::string& sprite) {
    Button* button = MakeButton(name, parent, At(kMiddle, at, {110, 72}), kNeutral);
    // The faces are made in the order of their child indices. The "off" sprite takes its name from
    // the "on" one, so "sound" needs a partner called "sound-off".
    SwitchFace("On", button->transform(), sprite, what + " nyala");
    SwitchFace("Off", button->transform(), sprite + "-off", what + " mati");
    return button;
}

// A full-screen panel over the quiz that keeps the pointer from what lies below.
Transform* Overlay(const std::string& name, Transform* canvas, const Color& color) {
    RectTransform* panel = MakeStretched(name, canvas);
    // The image sits on the panel itself and its raycast target is not cleared, unlike in
    // Decoration and Fill. Turning it off would let taps reach the answer buttons underneath.
    panel->gameObject()->AddComponent<Image>()->SetColor(color);
    panel->gameObject()->SetActive(false);
    return panel->transform();
}

void BuildTopBar(Transform* menu, TebakIlmuInterface& ui) {
    // The size of 0 across is not an empty bar: once the anchors below run from the left to the
    // right edge, it means the full width of the menu. The 56 stays a plain height.
    RectTransform* bar = MakeElement("TopBar", menu, {kTop, kTop, {0, 0}, {0, 56}});
    bar->SetAnchors(kTopLeft, kTopRight);
    Fill("TopBarFace", bar->transform(), kFlagRed);
    ui.pauseButton = MakeLabelledButton("PauseButton", bar->transform(),
                                        At({0, 0.5f}, {34, 0}, {48, 40}), kNeutral, "II", 20);
    ui.questionCountText = MakeText("QuestionCount", bar->transform(),
                                    At(kMiddle, {0, 0}, {140, 40}), " 1 / 20", 24, Color::white());
    Image* coin = Icon("CoinIcon", bar->transform(), At({1, 0.5f}, {-92, 0}, {28, 28}), "coin");
    // The label hangs under the icon, so it moves with it and can be reached from coinIcon, the
    // only one of the two that ui keeps. It starts 8 units right of the icon and ends 6 units
    // short of the bar's right edge: -92 + 14 + 8 + 64 = -6.
    MakeText("CoinLabel", coin->transform(), {{1, 0.5f}, {0, 0.5f}, {8, 0}, {64, 30}}, "0", 20,
             Color::white(), TextAnchor::MiddleLeft);
    ui.coinIcon = coin;
}

void BuildQuestion(Transform* menu, TebakIlmuInterface& ui) {
    // The heights down the screen are fixed by hand and depend on each other. Measured from the
    // top, the bar ends at 56, the time bar covers 69 to 83, the card 86 to 286 and the status
    // panel 295 to 343, and the answers start at 352. Making one of them taller means moving those
    // below it.
    ui.timeBar = MakeBar("TimeBar", menu, At(kTop, {0, -76}, {320, 14}), kFlagRed);
    Image* card = Decoration("QuestionCard", menu, At(kTop, {0, -186}, {336, 200}), kCard);
    ui.questionText =
        MakeText("QuestionText", card->transform(), At(kMiddle, {0, 0}, QuizLayout::kQuestionBox),
                 "", QuizLayout::kQuestionFontSize, QuizColors::kLabel);
}

void BuildAnswerButtons(Transform* menu, TebakIlmuInterface& ui) {
    // Four buttons have three gaps between them. The 4 here and the loop's limit below have to
    // change together, or the column no longer fits its buttons.
    const float height = 4 * QuizLayout::kAnswerButton.y + 3 * QuizLayout::kAnswerSpacing;
    RectTransform* column = MakeElement(
        "AnswerButtons", menu, {kTop, kTop, {0, -352}, {QuizLayout::kAnswerButton.x, height}});
    auto* grid = column->gameObject()->AddComponent<SlotGrid>();
    grid->Columns = 1;
    grid->CellSize = QuizLayout::kAnswerButton;
    grid->Spacing = Vector2(0.0f, QuizLayout::kAnswerSpacing);
    for (int i = 0; i < 4; ++i) {
        // The buttons are all created at the same point, on top of each other, and get their real
        // places from the grid afterwards.
        Button* button =
            MakeButton("AnswerButton" + std::to_string(i), column->transform(),
                       At(kMiddle, {0, 0}, QuizLayout::kAnswerButton), QuizColors::kAnswer);
        MakeText("Text", button->transform(), At(kMiddle, {0, 0}, QuizLayout::kAnswerLabelBox), "",
                 QuizLayout::kAnswerFontSize, QuizColors::kLabel);
        // The position in this list matches the number in the button's name, so index 0 is the
        // first button made.
        ui.answerButtons.push_back(button);
    }
    // Has to follow the loop, because a button added after this call would not be part of the
    // layout.
    grid->Arrange();
}

void BuildStatusPanel(Transform* menu, TebakIlmuInterface& ui) {
    Image* panel =
        Decoration("AnswerStatusPanel", menu, At(kTop, {0, -319}, {200, 48}), QuizColors::kRight);
    MakeCaption("StatusText", panel->transform(), "", 28, QuizColors::kLabel);
    panel->gameObject()->AddComponent<Animator>()->runtimeAnimatorController =
        StatusPanelPop::Controller();
    panel->gameObject()->AddComponent<StatusPanelPop>();
    // A scale of zero hides the panel while its object stays active, so its components are not
    // switched off with it. The depth scale stays at 1.
    panel->transform()->SetLocalScale(Vector3(0.0f, 0.0f, 1.0f));
    ui.answerStatusPanel = panel->gameObject();
}

void BuildInGameMenu(Transform* canvas, TebakIlmuInterface& ui) {
    Transform* menu = MakeStretched("InGameMenu", canvas)->transform();
    ui.inGameMenu = menu->gameObject();
    BuildTopBar(menu, ui);
    BuildQuestion(menu, ui);
    BuildAnswerButtons(menu, ui);
    BuildStatusPanel(menu, ui);
}

// One line of the end screen: what it counts on the left, the figure on the right.
Text* EndRow(Transform* panel, const std::string& name, float y, const std::string& what) {
    MakeText(name + "Label", panel, At(kMiddle, {-20, y}, {240, 36}), what, 22, QuizColors::kLabel,
             TextAnchor::MiddleLeft);
    return MakeText(name, panel, At(kMiddle, {60, y}, {160, 36}), "0", 22, QuizColors::kLabel,
                    TextAnchor::MiddleRight);
}

void BuildEndMenu(Transform* canvas, TebakIlmuInterface& ui) {
    // This colour is fully opaque, so the end screen hides the quiz completely.
    Transform* menu = Overlay("EndMenu", canvas, kSky);
    ui.endMenu = menu->gameObject();
    Transform* panel =
        Decoration("EndPanel", menu, At(kMiddle, {0, 20}, {320, 580}), kCard)->transform();
    MakeText("Title", panel, At(kMiddle, {0, 250}, {300, 44}), "Kuis selesai!", 32, kFlagRed);
    ui.endAnswerText = MakeText("EndAnswerText", panel, At(kMiddle, {0, 188}, {240, 60}), " 0 / 20",
                                48, QuizColors::kLabel);
    ui.endLevelBar =
        MakeBar("EndLevelBar", panel, At(kMiddle, {0, 132}, {280, 20}), QuizColors::kRight);
    // The rows are 40 apart and 36 high, which leaves 4 units between them; a new row needs the
    // same step.
    ui.endCorrectAnswerText = EndRow(panel, "EndCorrectAnswerText", 80, "Benar");
    ui.endWrongAnswerText = EndRow(panel, "EndWrongAnswerText", 40, "Salah");
    ui.endScoreText = EndRow(panel, "EndScoreText", 0, "Skor");
    ui.endBestScoreText = EndRow(panel, "EndBestScoreText", -40, "Skor terbaik");
    ui.endCoinText = EndRow(panel, "EndCoinText", -80, "Koin \u00d72");
    ui.restartButton = MakeLabelledButton("RestartButton", panel, At(kMiddle, {0, -160}, {240, 56}),
                                          kGo, "Main lagi", 24);
    ui.homeButtons.push_back(MakeLabelledButton(
        "EndHomeButton", panel, At(kMiddle, {0, -230}, {240, 48}), kNeutral, "Beranda", 20));
}

void BuildPauseMenu(Transform* canvas, TebakIlmuInterface& ui) {
    // The backdrop is black at 0.7 opacity, so the quiz stays dimly visible behind the pause
    // panel.
    Transform* menu = Overlay("PauseMenu", canvas, kBackdrop);
    ui.pauseMenu = menu->gameObject();
    Transform* panel =
        Decoration("PausePanel", menu, At(kMiddle, {0, 0}, {300, 380}), kCard)->transform();
    MakeText("PausedLabel", panel, At(kMiddle, {0, 140}, {260, 50}), "Jeda", 34, kFlagRed);
    ui.resumeButton = MakeLabelledButton("ResumeButton", panel, At(kMiddle, {0, 60}, {220, 56}),
                                         kGo, "Lanjut", 24);
    // Each switch is 110 wide and centred 58 from the middle, so the pair leaves a 6-unit gap and
    // reaches 113 to either side, inside the panel's 150.
    Button* sound = MakeSwitch("SoundToggle", panel, {-58, -40}, "Suara", "sound");
    Button* vibrate = MakeSwitch("VibrateToggle", panel, {58, -40}, "Getar", "vibrate");
    ui.soundButton = sound;
    ui.soundToggle = sound->transform();
    ui.vibrateButton = vibrate;
    ui.vibrateToggle = vibrate->transform();
    ui.homeButtons.push_back(MakeLabelledButton(
        "PauseHomeButton", panel, At(kMiddle, {0, -135}, {220, 48}), kNeutral, "Beranda", 20));
}

}  // namespace

TebakIlmuInterface BuildTebakIlmuInterface() {
    TebakIlmuInterface ui;
    // Later siblings draw over earlier ones, so the order of these calls is the order of the
    // layers: background, quiz, coins, end menu, pause menu.
    Transform* canvas = BuildCanvas();
    Fill("Background", canvas, kSky);
    BuildInGameMenu(canvas, ui);
    // An empty full-size layer for coins. It lies above the quiz, so coins placed in it are not
    // hidden by the card or the bar, and below both overlays.
    ui.coinCollectParent = MakeStretched("UICoins", canvas)->transform();
    BuildEndMenu(canvas, ui);
    BuildPauseMenu(canvas, ui);
    return ui;
}

void WireTebakIlmuInterface(const TebakIlmuInterface& ui, GameManager* manager) {
    // Listeners run long after this function returns, so they hold Refs and test them at each
    // press instead of trusting a raw pointer.
    const Ref<GameManager> gm = manager;
    const Ref<GameObject> pauseMenu = ui.pauseMenu;
    ui.soundButton->onClick.AddPersistentListener([gm] {
        if (gm) gm->ToggleSound();
    });
    ui.vibrateButton->onClick.AddPersistentListener([gm] {
        if (gm) gm->ToggleVibrate();
    });
    // The list holds the home buttons of the end and pause menus, and both get the same action. A
    // further home button only has to be pushed onto it before wiring.
    for (const Ref<Button>& home : ui.homeButtons) {
        home->onClick.AddPersistentListener([gm] {
            if (gm) gm->Home();
        });
    }
    ui.pauseButton->onClick.AddPersistentListener([gm, pauseMenu] {
        // The panel and the manager are checked separately, so a missing one does not stop the
        // other from being handled. Resuming mirrors this with the panel hidden first.
        if (pauseMenu) pauseMenu->SetActive(true);
        if (gm) gm->Pause();
    });
    ui.resumeButton->onClick.AddPersistentListener([gm, pauseMenu] {
        if (pauseMenu) pauseMenu->SetActive(false);
        if (gm) gm->Resume();
    });
    // No panel is hidden here, so clearing the end screen for a new round has to come from Restart
    // itself.
    ui.restartButton->onClick.AddPersistentListener([gm] {
        if (gm) gm->Restart();
    });
}

}  // namespace Tavoro::TebakIlmu
