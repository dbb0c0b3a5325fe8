#include "presentation/RunnerInterface.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/InterfaceBuilder.h"

namespace {

const Color kBackdrop(0.0f, 0.0f, 0.0f, 0.55f);
const Color kSoftInk = Color::FromHex(0x7A5A44FFu);
const Color kTrack(0.0f, 0.0f, 0.0f, 0.45f);
const Color kFill = Color::FromHex(0xFFC93CFFu);
const Color kHudRing(0.1f, 0.05f, 0.0f, 0.85f);
const Color kGo = KitColours::kGreen;
const Color kNeutral = KitColours::kBlue;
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
    image->SetRaycastTarget(takesPointer);
    return image;
}

Text* Label(const std::string& name, Transform* parent, Vector2 anchor, Vector2 at, Vector2 size,
            int fontSize, const std::string& text, const Color& color = KitColours::kInk,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
    return MakeText(name, parent, {anchor, kMiddle, at, size}, text, fontSize, color, alignment);
}

// White over the road with a dark ring, readable over sky, grass and people alike.
Text* HudLabel(const std::string& name, Transform* parent, Vector2 anchor, Vector2 at, Vector2 size,
               int fontSize, const std::string& text,
               TextAnchor alignment = TextAnchor::MiddleCenter) {
    Text* label = Label(name, parent, anchor, at, size, fontSize, text, Color::white(), alignment);
    auto* ring = label->gameObject()->AddComponent<Outline>();
    ring->effectColor = kHudRing;
    ring->effectDistance = {1.5f, 1.5f};
    return label;
}

Button* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 at,
                   Vector2 size, const Color& color, const std::string& caption,
                   int fontSize = 22) {
    const Placement place{anchor, kMiddle, at, size};
    if (caption.empty()) return ::MakeButton(name, parent, place, color);
    return MakeLabelledButton(name, parent, place, color, caption, fontSize);
}

// "Level" and the level's number beside it, which the level controller keeps up to date.
void LevelLine(Transform* parent, Vector2 anchor, float y, int fontSize, RunnerInterface& ui) {
    const float size = static_cast<float>(fontSize);
    const float caption = 3.2f * size;
    const float number = 2.2f * size;
    const float gap = 0.3f * size;
    HudLabel("LevelCaption", parent, anchor, {-(gap + caption) / 2.0f, y}, {caption, 40.0f},
             fontSize, "Level", TextAnchor::MiddleRight);
    ui.levelText.push_back(HudLabel("LevelLabel", parent, anchor, {(gap + number) / 2.0f, y},
                                    {number, 40.0f}, fontSize, "1", TextAnchor::MiddleLeft));
}

// The coin icon with the balance beside it, in a corner of the screen.
void CoinCounter(Transform* parent, RunnerInterface& ui, bool flightsLand) {
    Image* icon = MakeCoinIcon("CoinIcon", parent, {kTopRight, kMiddle, {-104, -34}, {32, 32}});
    if (flightsLand) ui.coinIcon = icon;
    ui.coinText.push_back(HudLabel("CoinLabel", parent, kTopRight, {-46, -34}, {80, 34}, 26, "0",
                                   TextAnchor::MiddleLeft));
}

// A hidden full-screen panel over a dim backdrop that keeps the pointer from what lies below.
Transform* Overlay(const std::string& name, Transform* canvas) {
    RectTransform* panel = Stretch(name, canvas);
    Picture(Stretch("Backdrop", panel->transform()), kBackdrop, true);
    panel->gameObject()->SetActive(false);
    return panel->transform();
}

void BuildMainMenu(Transform* canvas, const RunnerTexts& texts, RunnerInterface& ui) {
    Transform* menu = Stretch("MainMenu", canvas)->transform();
    ui.mainMenu = menu->gameObject();
    Text* title = Label("Title", menu, kTop, {0, -118}, {340, 70}, 50, texts.title, Color::white());
    auto* ring = title->gameObject()->AddComponent<Outline>();
    ring->effectColor = texts.titleColor;
    ring->effectDistance = {2.5f, 2.5f};
    LevelLine(menu, kTop, -176.0f, 28, ui);
    CoinCounter(menu, ui, false);
    // Where the first touch starts the run: no graphic takes the pointer here.
    Transform* playArea = Stretch("PlayArea", menu)->transform();
    auto* area = playArea->GetComponent<RectTransform>();
    area->SetAnchors({0.0f, 0.2f}, {1.0f, 0.72f});
    HudLabel("TapToPlay", playArea, kBottom, {0, 30}, {330, 60}, 22, texts.tapToPlay);
    const float y = kBannerStrip + 48.0f;
    const Vector2 square(66, 66);
    Button* sound = MakeSwitch("SoundToggle", menu, {kBottom, kMiddle, {-126, y}, square},
                               "SoundOn", "SoundOff");
    Button* vibrate = MakeSwitch("VibrateToggle", menu, {kBottom, kMiddle, {-42, y}, square},
                                 "VibrateOn", "VibrateOff");
    ui.soundButton = sound;
    ui.soundToggle = sound->transform();
    ui.vibrateButton = vibrate;
    ui.vibrateToggle = vibrate->transform();
    ui.leaderboardButton =
        MakeButton("LeaderboardButton", menu, kBottom, {42, y}, square, kNeutral, "Top");
    ui.homeButtons.push_back(
        MakeButton("HomeButton", menu, kBottom, {126, y}, square, kNeutral, "Home", 19));
}

void BuildInGameMenu(Transform* canvas, RunnerInterface& ui) {
    Transform* menu = Stretch("InGameMenu", canvas)->transform();
    ui.inGameMenu = menu->gameObject();
    Transform* main = Stretch("InGameMainMenu", menu)->transform();
    ui.inGameMainMenu = main->gameObject();
    LevelLine(main, kTop, -30.0f, 24, ui);
    CoinCounter(main, ui, true);
    RectTransform* bar = Element("ProgressBar", main, kTop, {0, -62}, {190, 14});
    Picture(bar, kTrack, false);
    Image* fill = Picture(Stretch("ProgressFill", bar->transform()), kFill, false);
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    ui.progressBar = fill;
    ui.pauseButton =
        MakeButton("PauseButton", main, kTopLeft, {38, -38}, {54, 54}, kNeutral, "II", 24);
    menu->gameObject()->SetActive(false);
}

void BuildTutorialMenu(Transform* canvas, const RunnerTexts& texts, RunnerInterface& ui) {
    Transform* menu = Overlay("TutorialMenu", canvas);
    ui.tutorialMenu = menu->gameObject();
    Label("TutorialText", menu, kMiddle, {0, 90}, {320, 150}, 22, texts.tutorial, Color::white());
    ui.tutorialCloseButton =
        MakeButton("TutorialCloseButton", menu, kMiddle, {0, -60}, {180, 56}, kGo, "Got it");
}

void BuildPauseMenu(Transform* canvas, RunnerInterface& ui) {
    Transform* menu = Overlay("PauseMenu", canvas);
    ui.pauseMenu = menu->gameObject();
    Label("PausedLabel", menu, kMiddle, {0, 120}, {300, 50}, 36, "Paused", Color::white());
    ui.resumeButton = MakeButton("ResumeButton", menu, kMiddle, {0, 20}, {190, 58}, kGo, "Resume");
    ui.homeButtons.push_back(
        MakeButton("PauseHomeButton", menu, kMiddle, {0, -60}, {190, 58}, kNeutral, "Home"));
}

// One row of an end panel: what it shows on the left, the number on the right.
Text* EndRow(const std::string& name, Transform* panel, float y, const std::string& what,
             int fontSize) {
    Label(name + "Caption", panel, kMiddle, {-62, y}, {140, 40}, 22, what, kSoftInk,
          TextAnchor::MiddleLeft);
    return Label(name, panel, kMiddle, {70, y}, {110, 40}, fontSize, "0", KitColours::kInk,
                 TextAnchor::MiddleRight);
}

// The rows both end panels show: the running score, the best, the coins the level gave.
void AddEndTexts(Transform* panel, const RunnerTexts& texts, RunnerInterface& ui) {
    ui.mainScoreText.push_back(EndRow("ScoreLabel", panel, 92, "Score", 32));
    ui.bestScoreText.push_back(EndRow("BestScoreLabel", panel, 48, "Best", 26));
    Text* coins = EndRow("CollectedCoinLabel", panel, 4, "Coins", 26);
    coins->SetText(texts.noCoins);
    ui.collectedCoinText.push_back(coins);
    MakeCoinIcon("CollectedCoinIcon", panel, {kMiddle, kMiddle, {0, 4}, {28, 28}});
}

Transform* EndPanel(const std::string& name, Transform* canvas, const std::string& title,
                    const Color& titleColor) {
    Transform* menu = Overlay(name, canvas);
    Image* panel = MakePanel("Panel", menu, {kMiddle, kMiddle, {0, 10}, {310, 400}});
    panel->SetRaycastTarget(true);
    Label("Title", panel->transform(), kMiddle, {0, 155}, {290, 50}, 34, title, titleColor);
    return panel->transform();
}

void BuildWinMenu(Transform* canvas, const RunnerTexts& texts, RunnerInterface& ui) {
    Transform* panel = EndPanel("WinMenu", canvas, texts.winTitle, kGo);
    ui.winMenu = panel->parent()->gameObject();
    AddEndTexts(panel, texts, ui);
    ui.nextLevelButton =
        MakeButton("NextLevelButton", panel, kMiddle, {0, -72}, {220, 60}, kGo, "Next level", 24);
    ui.homeButtons.push_back(
        MakeButton("WinHomeButton", panel, kMiddle, {0, -144}, {220, 50}, kNeutral, "Home"));
}

void BuildGameOverMenu(Transform* canvas, const RunnerTexts& texts, RunnerInterface& ui) {
    Transform* panel = EndPanel("GameOverMenu", canvas, texts.loseTitle, KitColours::kFlagRed);
    ui.gameOverMenu = panel->parent()->gameObject();
    AddEndTexts(panel, texts, ui);
    ui.retryButton =
        MakeButton("RetryButton", panel, kMiddle, {0, -72}, {220, 60}, kGo, "Retry", 24);
    ui.homeButtons.push_back(
        MakeButton("GameOverHomeButton", panel, kMiddle, {0, -144}, {220, 50}, kNeutral, "Home"));
}

}  // namespace

RunnerInterface BuildRunnerInterface(
    const RunnerTexts& texts, const std::function<void(Transform* canvas)>& addBelowOverlays) {
    RunnerInterface ui;
    Transform* canvas = BuildCanvas();
    ui.canvas = canvas;
    BuildMainMenu(canvas, texts, ui);
    BuildInGameMenu(canvas, ui);
    ui.particlesParent = Stretch("UIParticles", canvas);
    if (addBelowOverlays) addBelowOverlays(canvas);
    BuildTutorialMenu(canvas, texts, ui);
    BuildPauseMenu(canvas, ui);
    BuildWinMenu(canvas, texts, ui);
    BuildGameOverMenu(canvas, texts, ui);
    return ui;
}
