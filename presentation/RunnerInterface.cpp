#include "presentation/RunnerInterface.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/CentredLine.h"
#include "presentation/InterfaceBuilder.h"

namespace {

const Vector2 kCentre(0.5f, 0.5f);
const Vector2 kTop(0.5f, 1.0f);
const Vector2 kBottom(0.5f, 0.0f);
const Vector2 kLeft(0.0f, 0.5f);
const Vector2 kRight(1.0f, 0.5f);
const Vector2 kTopLeft(0.0f, 1.0f);
const Vector2 kTopRight(1.0f, 1.0f);
constexpr float kBarHeight = 52.0f;
constexpr float kMargin = 8.0f;
const Vector2 kSwitchSize(42.0f, 42.0f);
// The opening screen's row of buttons along the bottom of the safe area.
const Vector2 kRowButton(150.0f, 48.0f);
const Vector2 kPanelButton(250.0f, 50.0f);
const Color kTrack(0.0f, 0.0f, 0.0f, 0.45f);

// "Level" and the number the level controller writes beside it, read as one line in the
// middle of the placement.
Text* AddLevelPair(Transform* parent, const Placement& place, const LabelStyle& style) {
    Transform* pair = MakeElement("Level", parent, place)->transform();
    Text* caption = MakeLabel("LevelCaption", pair, {kCentre, kRight, {-2, 0}, {90, place.size.y}},
                              "Level", style, TextAnchor::MiddleRight);
    Text* number = MakeLabel("LevelLabel", pair, {kCentre, kLeft, {6, 0}, {70, place.size.y}}, "1",
                             style, TextAnchor::MiddleLeft);
    pair->gameObject()->AddComponent<CentredLine>()->Parts = {caption, number};
    return number;
}

// The coins at the right end of a bar, in the same place on the opening screen and in play.
void AddCoinCounter(Transform* bar, RunnerInterface& ui, bool isFlightTarget) {
    Text* count =
        MakeCoinCounter("Coins", bar, Pinned(kRight, {-kMargin, 0}, {96, 30}), KitStyles::kOnBar);
    ui.coinText.push_back(count);
    if (isFlightTarget) {
        ui.coinIcon =
            count->transform()->parent()->Find("Coin")->gameObject()->GetComponent<Image>();
    }
}

void BuildSwitches(Transform* bar, RunnerInterface& ui) {
    Button* sound = MakeSwitch("SoundToggle", bar, Pinned(kLeft, {kMargin, 0}, kSwitchSize),
                               "SoundOn", "SoundOff");
    Button* vibrate =
        MakeSwitch("VibrateToggle", bar, Pinned(kLeft, {kMargin + 50, 0}, kSwitchSize), "VibrateOn",
                   "VibrateOff");
    ui.soundButton = sound;
    ui.soundToggle = sound->transform();
    ui.vibrateButton = vibrate;
    ui.vibrateToggle = vibrate->transform();
}

// The opening screen: the bar with the switches and the coins, the game's title and level, and
// over the bottom row of buttons the line that says how to start. The rest of the screen is the
// play area, where the first touch starts the run: no graphic there takes the pointer.
void BuildMainMenu(Transform* canvas, const RunnerTexts& texts, RunnerInterface& ui) {
    RectTransform* menu = MakeStretched("MainMenu", canvas);
    ui.mainMenu = menu->gameObject();
    Transform* safe = BuildSafeArea(menu->transform())->transform();
    const float rowTop = kMargin + kRowButton.y;
    MakeRegion("PlayArea", safe, {0, 0}, {1, 1}, {0, rowTop}, {0, kBarHeight});
    Transform* bar = MakeTopBar("TopBar", safe, kBarHeight)->transform();
    BuildSwitches(bar, ui);
    AddCoinCounter(bar, ui, false);
    // The title and the level stand on a card of the kit, so they read over sky, road or crowd.
    MakePanel("TitleCard", safe, Pinned(kTop, {0, -kBarHeight - 8}, {352, 104}))
        ->SetRaycastTarget(false);
    MakeLabel("Title", safe, Pinned(kTop, {0, -kBarHeight - 14}, {340, 52}), texts.title,
              {40, KitColours::kFlagRed});
    ui.levelText.push_back(
        AddLevelPair(safe, Pinned(kTop, {0, -kBarHeight - 70}, {200, 34}), KitStyles::kHeading));
    MakeHint("TapToPlay", safe, Pinned(kBottom, {0, rowTop + 14}, {340, 52}), texts.tapToPlay, 18);
    ui.leaderboardButton =
        MakeStyledButton("LeaderboardButton", safe, Pinned(kBottom, {-80, kMargin}, kRowButton),
                         "Peringkat", KitStyles::kSecondary);
    ui.homeButtons.push_back(MakeStyledButton("HomeButton", safe,
                                              Pinned(kBottom, {80, kMargin}, kRowButton), "Beranda",
                                              KitStyles::kSecondary));
}

// In play: the bar with pause, the level and the coins the flights land on; under it the
// level's progress, leaving the right end free for a game's own control.
void BuildInGameMenu(Transform* canvas, const RunnerTexts& texts, RunnerInterface& ui) {
    RectTransform* menu = MakeStretched("InGameMenu", canvas);
    ui.inGameMenu = menu->gameObject();
    Transform* main = MakeStretched("InGameMainMenu", menu->transform())->transform();
    ui.inGameMainMenu = main->gameObject();
    Transform* safe = BuildSafeArea(main)->transform();
    Transform* bar = MakeTopBar("TopBar", safe, kBarHeight)->transform();
    ui.pauseButton = MakeStyledButton("PauseButton", bar, Pinned(kLeft, {kMargin, 0}, {48, 40}),
                                      "II", KitStyles::kOnBarButton);
    ui.levelText.push_back(
        AddLevelPair(bar, {kCentre, kCentre, {-20, 0}, {180, 34}}, KitStyles::kOnBar));
    AddCoinCounter(bar, ui, true);
    const bool giveUp = !texts.giveUp.empty();
    const Placement track = giveUp ? Pinned(kTopLeft, {16, -kBarHeight - 16}, {200, 14})
                                   : Pinned(kTop, {0, -kBarHeight - 16}, {220, 14});
    Image* progress = MakeImage("ProgressBar", safe, track, kTrack);
    progress->SetRaycastTarget(false);
    Image* fill = MakeImage("ProgressFill", progress->transform(), {}, KitColours::kGold);
    fill->rectTransform()->SetAnchors(Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f));
    fill->SetRaycastTarget(false);
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    ui.progressBar = fill;
    if (giveUp) {
        ui.giveUpButton = MakeStyledButton(
            "GiveUpButton", safe, Pinned(kTopRight, {-kMargin, -kBarHeight - 6}, {112, 36}),
            texts.giveUp, {KitColours::kInk, KitColours::kWhite, 16});
    }
    menu->gameObject()->SetActive(false);
}

// A panel of the kit in the middle of an overlay, its title along its top.
Transform* OverlayPanel(const std::string& name, Transform* canvas, Vector2 size,
                        const std::string& title, const Color& titleColor, Ref<GameObject>& layer) {
    RectTransform* area = MakeOverlay(name, canvas);
    layer = area->transform()->parent()->gameObject();
    Transform* panel =
        MakePanel("Panel", area->transform(), {kCentre, kCentre, {0, 0}, size})->transform();
    MakeLabel("Title", panel, Pinned(kTop, {0, -14}, {size.x - 24, 40}), title,
              {KitStyles::kTitle.fontSize, titleColor});
    return panel;
}

// Panel buttons stand on the panel's bottom edge upward, the first given lowest.
Button* PanelButton(const std::string& name, Transform* panel, int fromBottom,
                    const std::string& caption, const ButtonStyle& style) {
    const float y = 16.0f + static_cast<float>(fromBottom) * (kPanelButton.y + 10.0f);
    return MakeStyledButton(name, panel, Pinned(kBottom, {0, y}, kPanelButton), caption, style);
}

void BuildTutorialMenu(Transform* canvas, const RunnerTexts& texts, RunnerInterface& ui) {
    Transform* panel = OverlayPanel("TutorialMenu", canvas, {320, 270}, "Cara main",
                                    KitColours::kFlagRed, ui.tutorialMenu);
    MakeLabel("TutorialText", panel, Pinned(kTop, {0, -60}, {292, 128}), texts.tutorial,
              KitStyles::kBody);
    ui.tutorialCloseButton =
        PanelButton("TutorialCloseButton", panel, 0, "Mengerti", KitStyles::kPrimary);
}

void BuildPauseMenu(Transform* canvas, RunnerInterface& ui) {
    Transform* panel =
        OverlayPanel("PauseMenu", canvas, {300, 196}, "Jeda", KitColours::kFlagRed, ui.pauseMenu);
    ui.homeButtons.push_back(
        PanelButton("PauseHomeButton", panel, 0, "Beranda", KitStyles::kSecondary));
    ui.resumeButton = PanelButton("ResumeButton", panel, 1, "Lanjut", KitStyles::kPrimary);
}

// The rows both end panels show: the running score, the best and the coins this level gave,
// each number under the name the level controller knows it by.
void AddEndRows(Transform* panel, const RunnerTexts& texts, RunnerInterface& ui) {
    using MakeRow = Text* (*)(const std::string&, Transform*, const Placement&, const std::string&,
                              const LabelStyle&);
    struct Row {
        const char* name;
        const char* caption;
        std::string value;
        std::vector<Ref<Text>>* labels;
        MakeRow make;
    };
    const Row rows[] = {
        {"ScoreLabel", "Skor", "0", &ui.mainScoreText, MakeEndPanelRow},
        {"BestScoreLabel", "Terbaik", "0", &ui.bestScoreText, MakeEndPanelRow},
        {"CollectedCoinLabel", "Koin", texts.noCoins, &ui.collectedCoinText, MakeCoinEndPanelRow}};
    float y = -64.0f;
    for (const Row& row : rows) {
        Text* value = row.make(std::string(row.name) + "Row", panel,
                               Pinned(kTop, {0, y}, {250, 32}), row.caption, KitStyles::kHeading);
        value->gameObject()->SetName(row.name);
        value->SetText(row.value);
        row.labels->push_back(value);
        y -= 36.0f;
    }
}

Transform* EndPanel(const std::string& name, Transform* canvas, const std::string& title,
                    const Color& titleColor, Ref<GameObject>& layer, const RunnerTexts& texts,
                    RunnerInterface& ui) {
    Transform* panel = OverlayPanel(name, canvas, {300, 318}, title, titleColor, layer);
    AddEndRows(panel, texts, ui);
    return panel;
}

void BuildWinMenu(Transform* canvas, const RunnerTexts& texts, RunnerInterface& ui) {
    Transform* panel =
        EndPanel("WinMenu", canvas, "Level selesai!", KitColours::kGreen, ui.winMenu, texts, ui);
    ui.homeButtons.push_back(
        PanelButton("WinHomeButton", panel, 0, "Beranda", KitStyles::kSecondary));
    ui.nextLevelButton =
        PanelButton("NextLevelButton", panel, 1, "Level berikutnya", KitStyles::kPrimary);
}

void BuildGameOverMenu(Transform* canvas, const RunnerTexts& texts, RunnerInterface& ui) {
    Transform* panel = EndPanel("GameOverMenu", canvas, "Gagal!", KitColours::kFlagRed,
                                ui.gameOverMenu, texts, ui);
    ui.homeButtons.push_back(
        PanelButton("GameOverHomeButton", panel, 0, "Beranda", KitStyles::kSecondary));
    ui.retryButton = PanelButton("RetryButton", panel, 1, "Coba lagi", KitStyles::kPrimary);
}

}  // namespace

RunnerInterface BuildRunnerInterface(
    const RunnerTexts& texts, const std::function<void(Transform* canvas)>& addBelowOverlays) {
    RunnerInterface ui;
    Transform* canvas = BuildCanvas();
    ui.canvas = canvas;
    BuildMainMenu(canvas, texts, ui);
    BuildInGameMenu(canvas, texts, ui);
    ui.particlesParent = MakeStretched("UIParticles", canvas);
    if (addBelowOverlays) addBelowOverlays(canvas);
    BuildTutorialMenu(canvas, texts, ui);
    BuildPauseMenu(canvas, ui);
    BuildWinMenu(canvas, texts, ui);
    BuildGameOverMenu(canvas, texts, ui);
    return ui;
}
