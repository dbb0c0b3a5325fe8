#include "presentation/RunnerInterface.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/InterfaceBuilder.h"

namespace {

const Color kBackdrop(0.0f, 0.0f, 0.0f, 0.55f);
const Color kPanel(0.98f, 0.95f, 0.88f, 1.0f);
const Color kGo(0.2f, 0.7f, 0.3f, 1.0f);
const Color kNeutral(0.25f, 0.45f, 0.8f, 1.0f);
const Color kCoin(1.0f, 0.8f, 0.1f, 1.0f);
const Vector2 kTop(0.5f, 1.0f);
const Vector2 kMiddle(0.5f, 0.5f);
const Vector2 kBottom(0.5f, 0.0f);
const Vector2 kTopLeft(0.0f, 1.0f);
const Vector2 kTopRight(1.0f, 1.0f);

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
            int fontSize, const std::string& text, const Color& color = Color::black(),
            TextAnchor alignment = TextAnchor::MiddleCenter) {
    return MakeText(name, parent, {anchor, kMiddle, at, size}, text, fontSize, color, alignment);
}

Button* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 at,
                   Vector2 size, const Color& color, const std::string& caption) {
    const Placement place{anchor, kMiddle, at, size};
    if (caption.empty()) return ::MakeButton(name, parent, place, color);
    return MakeLabelledButton(name, parent, place, color, caption, 20);
}

// A switch: its child 0 is the "on" picture and child 1 the "off" one.
Button* MakeSwitch(const std::string& name, Transform* parent, Vector2 at,
                   const std::string& what) {
    Button* button = MakeButton(name, parent, kBottom, at, {64, 64}, kNeutral, "");
    Transform* t = button->transform();
    Label("On", t, kMiddle, Vector2::zero(), {64, 64}, 14, what + " on", Color::white());
    Label("Off", t, kMiddle, Vector2::zero(), {64, 64}, 14, what + " off", Color(1, 0.6f, 0.6f));
    return button;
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
    Label("Title", menu, kTop, {0, -90}, {340, 60}, 40, texts.title, texts.titleColor);
    Label("LevelCaption", menu, kTop, {-40, -145}, {100, 36}, 24, "Level", Color::black(),
          TextAnchor::MiddleRight);
    ui.levelText.push_back(Label("LevelLabel", menu, kTop, {52, -145}, {60, 36}, 24, "1",
                                 Color::black(), TextAnchor::MiddleLeft));
    ui.coinText.push_back(Label("CoinLabel", menu, kTopRight, {-60, -30}, {100, 30}, 20, "0"));
    // Where the first touch starts the run: no graphic takes the pointer here.
    Transform* playArea = Stretch("PlayArea", menu)->transform();
    auto* area = playArea->GetComponent<RectTransform>();
    area->SetAnchors({0.0f, 0.2f}, {1.0f, 0.7f});
    Label("TapToPlay", playArea, kMiddle, Vector2::zero(), {320, 40}, 22, texts.tapToPlay);
    Button* sound = MakeSwitch("SoundToggle", menu, {-120, 70}, "Sound");
    Button* vibrate = MakeSwitch("VibrateToggle", menu, {-40, 70}, "Vibrate");
    ui.soundButton = sound;
    ui.soundToggle = sound->transform();
    ui.vibrateButton = vibrate;
    ui.vibrateToggle = vibrate->transform();
    ui.leaderboardButton =
        MakeButton("LeaderboardButton", menu, kBottom, {40, 70}, {64, 64}, kNeutral, "Top");
    ui.homeButtons.push_back(
        MakeButton("HomeButton", menu, kBottom, {120, 70}, {64, 64}, kNeutral, "Home"));
}

void BuildInGameMenu(Transform* canvas, RunnerInterface& ui) {
    Transform* menu = Stretch("InGameMenu", canvas)->transform();
    ui.inGameMenu = menu->gameObject();
    Transform* main = Stretch("InGameMainMenu", menu)->transform();
    ui.inGameMainMenu = main->gameObject();
    ui.levelText.push_back(Label("LevelLabel", main, kTopLeft, {50, -30}, {80, 30}, 20, "1"));
    ui.coinIcon =
        Picture(Element("CoinIcon", main, kTopRight, {-100, -30}, {28, 28}), kCoin, false);
    ui.coinText.push_back(Label("CoinLabel", main, kTopRight, {-50, -30}, {70, 30}, 20, "0"));
    RectTransform* bar = Element("ProgressBar", main, kTop, {0, -70}, {220, 14});
    Picture(bar, Color(0.2f, 0.2f, 0.2f, 0.6f), false);
    Image* fill = Picture(Stretch("ProgressFill", bar->transform()), kGo, false);
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    ui.progressBar = fill;
    ui.pauseButton = MakeButton("PauseButton", main, kTopLeft, {40, -80}, {56, 40}, kNeutral, "II");
    menu->gameObject()->SetActive(false);
}

void BuildTutorialMenu(Transform* canvas, const RunnerTexts& texts, RunnerInterface& ui) {
    Transform* menu = Overlay("TutorialMenu", canvas);
    ui.tutorialMenu = menu->gameObject();
    Label("TutorialText", menu, kMiddle, {0, 80}, {320, 120}, 20, texts.tutorial, Color::white());
    ui.tutorialCloseButton =
        MakeButton("TutorialCloseButton", menu, kMiddle, {0, -60}, {180, 56}, kGo, "Got it");
}

void BuildPauseMenu(Transform* canvas, RunnerInterface& ui) {
    Transform* menu = Overlay("PauseMenu", canvas);
    ui.pauseMenu = menu->gameObject();
    Label("PausedLabel", menu, kMiddle, {0, 120}, {300, 50}, 32, "Paused", Color::white());
    ui.resumeButton = MakeButton("ResumeButton", menu, kMiddle, {0, 20}, {180, 56}, kGo, "Resume");
    ui.homeButtons.push_back(
        MakeButton("PauseHomeButton", menu, kMiddle, {0, -60}, {180, 56}, kNeutral, "Home"));
}

// The score labels both end panels show, each number beside what it counts.
void AddEndTexts(Transform* panel, const RunnerTexts& texts, RunnerInterface& ui) {
    const Color caption(0.4f, 0.4f, 0.4f);
    Label("ScoreCaption", panel, kMiddle, {-60, 95}, {120, 36}, 20, "Score", caption);
    ui.mainScoreText.push_back(Label("ScoreLabel", panel, kMiddle, {60, 95}, {120, 36}, 28, "0"));
    Label("BestCaption", panel, kMiddle, {-60, 55}, {120, 30}, 20, "Best", caption);
    ui.bestScoreText.push_back(
        Label("BestScoreLabel", panel, kMiddle, {60, 55}, {120, 30}, 22, "0"));
    ui.collectedCoinText.push_back(
        Label("CollectedCoinLabel", panel, kMiddle, {0, 12}, {240, 30}, 22, texts.noCoins));
}

Transform* EndPanel(const std::string& name, Transform* canvas, const std::string& title) {
    Transform* menu = Overlay(name, canvas);
    RectTransform* panel = Element("Panel", menu, kMiddle, Vector2::zero(), {300, 380});
    Picture(panel, kPanel, true);
    Label("Title", panel->transform(), kMiddle, {0, 150}, {280, 50}, 34, title);
    return panel->transform();
}

void BuildWinMenu(Transform* canvas, const RunnerTexts& texts, RunnerInterface& ui) {
    Transform* panel = EndPanel("WinMenu", canvas, "Finished!");
    ui.winMenu = panel->parent()->gameObject();
    AddEndTexts(panel, texts, ui);
    ui.nextLevelButton =
        MakeButton("NextLevelButton", panel, kMiddle, {0, -70}, {200, 56}, kGo, "Next level");
    ui.homeButtons.push_back(
        MakeButton("WinHomeButton", panel, kMiddle, {0, -140}, {200, 48}, kNeutral, "Home"));
}

void BuildGameOverMenu(Transform* canvas, const RunnerTexts& texts, RunnerInterface& ui) {
    Transform* panel = EndPanel("GameOverMenu", canvas, "Game over");
    ui.gameOverMenu = panel->parent()->gameObject();
    AddEndTexts(panel, texts, ui);
    ui.retryButton = MakeButton("RetryButton", panel, kMiddle, {0, -70}, {200, 56}, kGo, "Retry");
    ui.homeButtons.push_back(
        MakeButton("GameOverHomeButton", panel, kMiddle, {0, -140}, {200, 48}, kNeutral, "Home"));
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
