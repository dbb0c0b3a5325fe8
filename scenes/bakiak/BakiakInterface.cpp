/*
 * Builds the Bakiak canvas in one step and connects its buttons to the controllers in a second.
 * Each panel builder hangs its objects under the canvas and records in one shared BakiakInterface
 * the parts that others must reach later. The panels are built from the bottom up, so the overlays
 * come after the play display they cover. Of the panels, only the main menu starts shown. Building
 * has to come before wiring, because the wiring uses the button references without testing them.
 */
#include "scenes/bakiak/BakiakInterface.h"

#include <string>

#include "games/bakiak/GameManager.h"
#include "games/bakiak/LevelManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/InterfaceBuilder.h"

namespace Tavoro::Bakiak {

namespace {

const Color kBackdrop(0.0f, 0.0f, 0.0f, 0.55f);
const Color kPanel = Color::FromHex(0xFFF8E7FFu);
const Color kInk = Color::FromHex(0x3A2418FFu);
const Color kSoftInk = Color::FromHex(0x7A5A44FFu);
const Color kGo = Color::FromHex(0x2E9E4FFFu);
const Color kNeutral = Color::FromHex(0x3568B8FFu);
const Color kFlagRed = Color::FromHex(0xCE1126FFu);
const Color kTrack(0.0f, 0.0f, 0.0f, 0.45f);
const Color kFill = Color::FromHex(0xFFC93CFFu);
const Color kHudShadow(0.1f, 0.05f, 0.0f, 0.85f);
const Vector2 kTop(0.5f, 1.0f);
const Vector2 kMiddle(0.5f, 0.5f);
const Vector2 kBottom(0.5f, 0.0f);
const Vector2 kTopLeft(0.0f, 1.0f);
const Vector2 kTopRight(1.0f, 1.0f);
// The ads banner takes this much of the bottom of the screen; nothing a player presses sits in
// it.
constexpr float kBannerStrip = 50.0f;

// An element anchored at one point of its parent, its pivot in its middle.
RectTransform* Element(const std::string& name, Transform* parent, Vector2 anchor, Vector2 at,
                       Vector2 size) {
    return MakeElement(name, parent, {anchor, kMiddle, at, size});
}

// An element covering its whole parent.
RectTransform* Stretch(const std::string& name, Transform* parent) {
    return MakeStretched(name, parent);
}

Image* Picture(RectTransform* rect, const Color& color, bool takesPointer) {
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    // Bars and icons pass false so that a press goes through them to whatever lies below; the
    // backdrops and end panels pass true to stop it.
    image->SetRaycastTarget(takesPointer);
    return image;
}

Text* Label(const std::string& name, Transform* parent, Vector2 anchor, Vector2 at, Vector2 size,
            int fontSize, const std::string& text, const Color& color = kInk,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
    return MakeText(name, parent, {anchor, kMiddle, at, size}, text, fontSize, color, alignment);
}

// White over the road with a dark ring, readable over sky, grass and people alike.
Text* HudLabel(const std::string& name, Transform* parent, Vector2 anchor, Vector2 at, Vector2 size,
               int fontSize, const std::string& text,
               TextAnchor alignment = TextAnchor::MiddleCenter) {
    Text* label = Label(name, parent, anchor, at, size, fontSize, text, Color::white(), alignment);
    auto* outline = label->gameObject()->AddComponent<Outline>();
    outline->effectColor = kHudShadow;
    outline->effectDistance = {1.5f, 1.5f};
    return label;
}

Button* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 at,
                   Vector2 size, const Color& color, const std::string& caption,
                   int fontSize = 22) {
    const Placement place{anchor, kMiddle, at, size};
    // An empty caption makes a bare button without a label, which lets MakeSwitch add its own two
    // pictures as children 0 and 1. The leading :: picks the shared builder's function of the same
    // name.
    if (caption.empty()) return ::MakeButton(name, parent, place, color);
    return MakeLabelledButton(name, parent, place, color, caption, fontSize);
}

// A switch: its child 0 is the "on" picture and child 1 the "off" one.
Button* MakeSwitch(const std::string& name, Transform* parent, Vector2 at,
                   const std::string& what) {
    Button* button = MakeButton(name, parent, kBottom, at, {66, 66}, kNeutral, "");
    Transform* t = button->transform();
    // "On" must be made before "Off", since the order of creation gives them their child numbers.
    // Neither is hidden here, so both stay active until the code holding the toggle's transform
    // picks one.
    Label("On", t, kMiddle, Vector2::zero(), {66, 66}, 14, what + "\non", Color::white());
    Label("Off", t, kMiddle, Vector2::zero(), {66, 66}, 14, what + "\noff", Color(1, 0.7f, 0.7f));
    return button;
}

// The coin icon with the balance beside it, in a corner of the screen.
void CoinCounter(Transform* parent, BakiakInterface& ui, bool isTarget) {
    Image* icon = MakeCoinIcon("CoinIcon", parent, {kTopRight, kMiddle, {-104, -34}, {32, 32}});
    // Both counters add their label to coinText, so a new balance has to be written to each entry.
    // There is room for one coinIcon only, and the in-play counter is the one that passes true.
    if (isTarget) ui.coinIcon = icon;
    // Positions are centres measured from the top right corner. The icon covers x -120 to -88 and
    // the label -86 to -6, which leaves a gap of 2 between them.
    ui.coinText.push_back(HudLabel("CoinLabel", parent, kTopRight, {-46, -34}, {80, 34}, 26, "0",
                                   TextAnchor::MiddleLeft));
}

// A hidden full-screen panel over a dim backdrop that keeps the pointer from what lies below.
Transform* Overlay(const std::string& name, Transform* canvas) {
    RectTransform* panel = Stretch(name, canvas);
    // The backdrop is the panel's first child, so everything a caller adds afterwards lies over it
    // and can still be pressed.
    Picture(Stretch("Backdrop", panel->transform()), kBackdrop, true);
    // Callers go on filling the panel while it is inactive, and nothing in the builders shows it
    // again.
    panel->gameObject()->SetActive(false);
    return panel->transform();
}

void BuildMainMenu(Transform* canvas, BakiakInterface& ui) {
    Transform* menu = Stretch("MainMenu", canvas)->transform();
    ui.mainMenu = menu->gameObject();
    Text* title = Label("Title", menu, kTop, {0, -118}, {340, 70}, 58, "BAKIAK", Color::white());
    auto* ring = title->gameObject()->AddComponent<Outline>();
    ring->effectColor = kFlagRed;
    ring->effectDistance = {2.5f, 2.5f};
    // The first of two level labels; the in-play menu adds the other, and both need the new text
    // when the level changes.
    ui.levelText.push_back(HudLabel("LevelLabel", menu, kTop, {0, -176}, {220, 40}, 28, "Level 1"));
    CoinCounter(menu, ui, false);
    // Where the first touch starts the run: no graphic takes the pointer here.
    Transform* playArea = Stretch("PlayArea", menu)->transform();
    auto* area = playArea->GetComponent<RectTransform>();
    // Moving the anchors narrows the stretched area to a band between 20% and 72% of the height.
    // On a menu 720 units high that is 144 to 518, clear of the button row, whose top edge is at
    // 131.
    area->SetAnchors({0.0f, 0.2f}, {1.0f, 0.72f});
    HudLabel("TapToPlay", playArea, kBottom, {0, 30}, {330, 60}, 22, "Hold and drag to steer");
    // The buttons are 66 high and centred at 50 + 48 = 98, so they cover 65 to 131 and stay 15
    // units above the banner. Their centres are 84 apart, which leaves 18 between neighbours.
    const float y = kBannerStrip + 48.0f;
    Button* sound = MakeSwitch("SoundToggle", menu, {-126, y}, "Sound");
    Button* vibrate = MakeSwitch("VibrateToggle", menu, {-42, y}, "Vibrate");
    ui.soundButton = sound;
    ui.soundToggle = sound->transform();
    ui.vibrateButton = vibrate;
    ui.vibrateToggle = vibrate->transform();
    ui.leaderboardButton =
        MakeButton("LeaderboardButton", menu, kBottom, {42, y}, {66, 66}, kNeutral, "Top");
    ui.homeButtons.push_back(
        MakeButton("HomeButton", menu, kBottom, {126, y}, {66, 66}, kNeutral, "Home", 19));
}

void BuildInGameMenu(Transform* canvas, BakiakInterface& ui) {
    Transform* menu = Stretch("InGameMenu", canvas)->transform();
    ui.inGameMenu = menu->gameObject();
    // The inner menu stays active inside the hidden outer one, so it appears as soon as the outer
    // one is shown. Both are handed out, and the inner part can be switched off by itself.
    Transform* main = Stretch("InGameMainMenu", menu)->transform();
    ui.inGameMainMenu = main->gameObject();
    ui.levelText.push_back(HudLabel("LevelLabel", main, kTop, {0, -30}, {160, 34}, 24, "Level 1"));
    CoinCounter(main, ui, true);
    RectTransform* bar = Element("ProgressBar", main, kTop, {0, -62}, {190, 14});
    Picture(bar, kTrack, false);
    Image* fill = Picture(Stretch("ProgressFill", bar->transform()), kFill, false);
    // A filled image keeps its full size and shows only a share of it, so progress is set through
    // the fill amount and the bar's width of 190 never has to change.
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    ui.progressBar = fill;
    ui.pauseButton =
        MakeButton("PauseButton", main, kTopLeft, {38, -38}, {54, 54}, kNeutral, "II", 24);
    menu->gameObject()->SetActive(false);
}

void BuildTutorialMenu(Transform* canvas, BakiakInterface& ui) {
    Transform* menu = Overlay("TutorialMenu", canvas);
    ui.tutorialMenu = menu->gameObject();
    Label("TutorialText", menu, kMiddle, {0, 90}, {320, 150}, 22,
          "Hold and drag left or right to steer.\n\nRun into the people waiting on the road to "
          "join them.\n\nA block with a number takes that many of them.",
          Color::white());
    // Closing is left to LevelManager: the wiring calls StopTutorial and does not hide this panel
    // itself, unlike the resume button.
    ui.tutorialCloseButton =
        MakeButton("TutorialCloseButton", menu, kMiddle, {0, -60}, {180, 56}, kGo, "Got it");
}

void BuildPauseMenu(Transform* canvas, BakiakInterface& ui) {
    Transform* menu = Overlay("PauseMenu", canvas);
    ui.pauseMenu = menu->gameObject();
    Label("PausedLabel", menu, kMiddle, {0, 120}, {300, 50}, 36, "Paused", Color::white());
    ui.resumeButton = MakeButton("ResumeButton", menu, kMiddle, {0, 20}, {190, 58}, kGo, "Resume");
    // Every panel's Home button goes into the same list, so the wiring gives all of them the same
    // save-and-leave behaviour. A new Home button has to be added there too.
    ui.homeButtons.push_back(
        MakeButton("PauseHomeButton", menu, kMiddle, {0, -60}, {190, 58}, kNeutral, "Home"));
}

// One row of an end panel: what it shows on the left, the number on the right.
Text* EndRow(const std::string& name, Transform* panel, float y, const std::string& what,
             int fontSize) {
    // Only the number is returned, because the caption never changes. Around the panel's middle
    // the caption covers x -132 to 8 and the number 15 to 125, so the two boxes do not overlap.
    Label(name + "Caption", panel, kMiddle, {-62, y}, {140, 40}, 22, what, kSoftInk,
          TextAnchor::MiddleLeft);
    return Label(name, panel, kMiddle, {70, y}, {110, 40}, fontSize, "0", kInk,
                 TextAnchor::MiddleRight);
}

// The rows both end panels show: the running score, the best, the coins this level gave.
void AddEndTexts(Transform* panel, BakiakInterface& ui) {
    // Runs once for each end panel, so these three lists hold two labels each: the win panel's
    // first, then the game-over panel's. The builders' call order decides this.
    ui.mainScoreText.push_back(EndRow("ScoreLabel", panel, 92, "Score", 32));
    ui.bestScoreText.push_back(EndRow("BestScoreLabel", panel, 48, "Best", 26));
    ui.collectedCoinText.push_back(EndRow("CollectedCoinLabel", panel, 4, "Coins", 26));
    MakeCoinIcon("CollectedCoinIcon", panel, {kMiddle, kMiddle, {0, 4}, {28, 28}});
}

Transform* EndPanel(const std::string& name, Transform* canvas, const std::string& title,
                    const Color& titleColor) {
    Transform* menu = Overlay(name, canvas);
    RectTransform* panel = Element("Panel", menu, kMiddle, {0, 10}, {310, 400});
    Picture(panel, kPanel, true);
    Label("Title", panel->transform(), kMiddle, {0, 155}, {290, 50}, 34, title, titleColor);
    // Returns the inner panel so that callers place their rows and buttons relative to it. The
    // overlay around it is reached through parent().
    return panel->transform();
}

void BuildWinMenu(Transform* canvas, BakiakInterface& ui) {
    Transform* panel = EndPanel("WinMenu", canvas, "Level cleared!", kGo);
    // The handle is the whole overlay, not the inner panel. Switching only the inner one would
    // leave the dim backdrop on screen, still taking the pointer.
    ui.winMenu = panel->parent()->gameObject();
    AddEndTexts(panel, ui);
    ui.nextLevelButton =
        MakeButton("NextLevelButton", panel, kMiddle, {0, -72}, {220, 60}, kGo, "Next level", 24);
    ui.homeButtons.push_back(
        MakeButton("WinHomeButton", panel, kMiddle, {0, -144}, {220, 50}, kNeutral, "Home"));
}

void BuildGameOverMenu(Transform* canvas, BakiakInterface& ui) {
    Transform* panel = EndPanel("GameOverMenu", canvas, "Out of people!", kFlagRed);
    ui.gameOverMenu = panel->parent()->gameObject();
    AddEndTexts(panel, ui);
    ui.retryButton =
        MakeButton("RetryButton", panel, kMiddle, {0, -72}, {220, 60}, kGo, "Retry", 24);
    ui.homeButtons.push_back(
        MakeButton("GameOverHomeButton", panel, kMiddle, {0, -144}, {220, 50}, kNeutral, "Home"));
}

void BuildEmojiNotice(Transform* canvas, BakiakInterface& ui) {
    // Anchored at the canvas's bottom left corner, so its position is a plain offset from there
    // and can be set anew for each notice.
    RectTransform* notice =
        Element("EmojiNotif", canvas, Vector2::zero(), Vector2::zero(), {64, 64});
    Picture(Element("Emoji", notice->transform(), kMiddle, Vector2::zero(), {56, 56}),
            Color::white(), false);
    notice->gameObject()->SetActive(false);
    ui.emojiNotif = notice;
}

}  // namespace

BakiakInterface BuildBakiakInterface() {
    BakiakInterface ui;
    GameObject* canvasObject = GameObject::Create("Canvas");
    RectTransform::Require(*canvasObject);
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();
    Transform* canvas = canvasObject->transform();
    BuildMainMenu(canvas, ui);
    BuildInGameMenu(canvas, ui);
    // Made after the two menus and before the overlays, so flying coins pass over the play display
    // but stay under the pause and end panels.
    ui.particlesParent = Stretch("UIParticles", canvas);
    BuildEmojiNotice(canvas, ui);
    BuildTutorialMenu(canvas, ui);
    BuildPauseMenu(canvas, ui);
    BuildWinMenu(canvas, ui);
    BuildGameOverMenu(canvas, ui);
    return ui;
}

// Call this once for each built interface. Listeners are added, not replaced, so a second call
// would make one click switch the sound twice and leave it as it was.
void WireBakiakInterface(const BakiakInterface& ui, LevelManager* level, GameManager* settings) {
    const Ref<LevelManager> lm = level;
    const Ref<GameManager> gm = settings;
    // The listeners outlive this call, so they keep copies of the references instead of the ui
    // parameter, and they test them at each click.
    const Ref<GameObject> pauseMenu = ui.pauseMenu;
    ui.soundButton->onClick.AddPersistentListener([gm] {
        if (gm) gm->ToggleSound();
    });
    ui.vibrateButton->onClick.AddPersistentListener([gm] {
        if (gm) gm->ToggleVibrate();
    });
    ui.leaderboardButton->onClick.AddPersistentListener([gm] {
        if (gm) gm->Leaderboard();
    });
    for (const Ref<Button>& home : ui.homeButtons) {
        home->onClick.AddPersistentListener([lm, gm] {
            // Saving comes before Home, while the level controller still holds the state of the
            // run.
            if (lm) lm->SaveBeforeLeaving();
            if (gm) gm->Home();
        });
    }
    ui.pauseButton->onClick.AddPersistentListener([lm, pauseMenu] {
        // The pause panel is shown and hidden here, next to the calls to Pause and Resume. Code
        // that pauses the level by another way has to show the panel itself.
        if (pauseMenu) pauseMenu->SetActive(true);
        if (lm) lm->Pause();
    });
    ui.resumeButton->onClick.AddPersistentListener([lm, pauseMenu] {
        if (pauseMenu) pauseMenu->SetActive(false);
        if (lm) lm->Resume();
    });
    ui.tutorialCloseButton->onClick.AddPersistentListener([lm] {
        if (lm) lm->StopTutorial();
    });
    ui.nextLevelButton->onClick.AddPersistentListener([lm] {
        // The next-level and retry buttons share one call, and the flag alone tells them apart:
        // true after a win, false to play again after a loss.
        if (lm) lm->Restart(true);
    });
    ui.retryButton->onClick.AddPersistentListener([lm] {
        if (lm) lm->Restart(false);
    });
}

}  // namespace Tavoro::Bakiak
