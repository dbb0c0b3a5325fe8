#include "games/jarumbotol/scene/JarumBotolInterface.h"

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

const Color kPlayerArrow = KitColours::kFlagRed;
const Color kOpponentArrow = KitColours::kBlue;
const Color kTrack(0.3f, 0.25f, 0.2f, 0.5f);

const Vector2 kMiddle(0.5f, 0.5f);
const Vector2 kTop(0.5f, 1.0f);
const Vector2 kBottom(0.5f, 0.0f);
const Vector2 kRight(1.0f, 0.5f);

// Heights from the top of the safe area: the bar, then each lane's name, its hits and the line
// the arrows' tips swing along. The lanes stand under the bar whatever the screen's height, and
// the bottles below follow the arrows across.
constexpr float kBarHeight = 44.0f;
constexpr float kNameY = -64.0f;
constexpr float kScoreY = -94.0f;
constexpr float kArrowTipY = -134.0f;
constexpr float kLaneLabelWidth = 170.0f;
constexpr float kMargin = 8.0f;
const Vector2 kArrowSize(28.0f, 24.0f);
const Vector2 kSwitchSize(36.0f, 36.0f);
const Vector2 kPanelButton(130.0f, 48.0f);
const LabelStyle kLaneName{20, KitColours::kInk};
const LabelStyle kLaneScore{30, KitColours::kInk};
const Vector2 kLanePlate(kLaneLabelWidth + 4.0f, 66.0f);
const Color kLanePlateColour(KitColours::kPaper.r, KitColours::kPaper.g, KitColours::kPaper.b,
                             0.85f);

Text* LaneLabel(const std::string& name, Transform* parent, Vector2 anchor, float y, Vector2 size,
                const std::string& text, const LabelStyle& style) {
    return MakeLabel(name, parent, {anchor, kMiddle, {0, y}, size}, text, style);
}

Image* Decoration(const std::string& name, Transform* parent, const Placement& place,
                  const Color& color) {
    Image* image = MakeImage(name, parent, place, color);
    image->SetRaycastTarget(false);
    return image;
}

// Panel buttons side by side along the panel's bottom: the wide screen has height to spare
// least.
Button* PanelButton(const std::string& name, Transform* panel, bool left,
                    const std::string& caption, const ButtonStyle& style) {
    const float x = (left ? -1.0f : 1.0f) * (kPanelButton.x * 0.5f + 6.0f);
    return MakeStyledButton(name, panel, {kBottom, kBottom, {x, 16}, kPanelButton}, caption, style);
}

// A kit panel in the middle of an overlay's safe area, under its title.
Transform* Card(RectTransform* area, float height, const std::string& title,
                const Color& titleColor) {
    Transform* panel =
        MakePanel("Panel", area->transform(), {kMiddle, kMiddle, {0, 0}, {310, height}})
            ->transform();
    MakeLabel("Title", panel, Pinned(kTop, {0, -14}, {286, 40}), title,
              {KitStyles::kTitle.fontSize, titleColor});
    return panel;
}

LaneInterface BuildLane(Transform* lanes, Transform* plates, int index, int laneCount) {
    const float across = (static_cast<float>(index) + 0.5f) / static_cast<float>(laneCount);
    const Vector2 anchor(across, 1.0f);
    const bool player = index == 0;
    const std::string prefix = "Lane" + std::to_string(index);
    LaneInterface lane;
    // The name and the hits stand on a plate of paper, so they read over the stage and the
    // crowd alike.
    Decoration(prefix + "Plate", plates, {anchor, kMiddle, {0, (kNameY + kScoreY) / 2}, kLanePlate},
               kLanePlateColour);
    lane.name = LaneLabel(prefix + "Name", lanes, anchor, kNameY, {kLaneLabelWidth, 28}, "",
                          player ? LabelStyle{20, KitColours::kDeepRed} : kLaneName);
    lane.score = LaneLabel(prefix + "Score", lanes, anchor, kScoreY, {120, 36}, "0", kLaneScore);
    RectTransform* centre =
        MakeElement(prefix + "Swing", lanes, {anchor, kBottom, {0, kArrowTipY}, {172, 24}});
    Decoration("Track", centre->transform(), {kTop, kMiddle, {0, 0}, {160, 4}}, kTrack);
    lane.swingCentre = centre;
    Image* arrow = MakePicture("Arrow", centre->transform(), {kBottom, kBottom, {0, 0}, kArrowSize},
                               "arrow", kArrowSize);
    arrow->SetColor(player ? kPlayerArrow : kOpponentArrow);
    lane.arrow = arrow->GetComponent<RectTransform>();
    return lane;
}

// The opening screen: the switches and the way home on the bar, and under the lanes the game's
// name, how to play and how to start. Only pictures lie outside the bar: a tap anywhere else
// starts the match.
void BuildMainMenu(Transform* canvas, JarumBotolInterface& ui) {
    RectTransform* layer = MakeStretched("MainMenu", canvas);
    ui.mainMenu = layer->gameObject();
    Transform* menu = BuildSafeArea(layer->transform())->transform();
    Button* sound = MakeSwitch("SoundToggle", menu, Pinned({0, 1}, {kMargin, -4}, kSwitchSize),
                               "SoundOn", "SoundOff");
    Button* vibrate =
        MakeSwitch("VibrateToggle", menu, Pinned({0, 1}, {kMargin + 44, -4}, kSwitchSize),
                   "VibrateOn", "VibrateOff");
    ui.soundButton = sound;
    ui.soundToggle = sound->transform();
    ui.vibrateButton = vibrate;
    ui.vibrateToggle = vibrate->transform();
    ui.homeButtons.push_back(MakeStyledButton("HomeButton", menu,
                                              Pinned({1, 1}, {-kMargin, -4}, {104, 36}), "Beranda",
                                              KitStyles::kOnBarButton));
    Transform* hint =
        Decoration("Hint", menu, Pinned(kBottom, {0, 12}, {440, 124}), KitColours::kDim)
            ->transform();
    MakeLabel("Title", hint, Pinned(kTop, {0, -6}, {420, 40}), "PAKU BOTOL",
              {30, KitColours::kGold});
    MakeLabel("HowTo", hint, Pinned(kTop, {0, -46}, {420, 42}),
              "Ketuk saat pakumu tepat di atas botol. Yang paling banyak masuk saat waktu "
              "habis, menang!",
              {15, KitColours::kWhite});
    MakeLabel("TapToPlay", hint, Pinned(kBottom, {0, 6}, {420, 26}),
              "Ketuk di mana saja untuk mulai", {18, KitColours::kWhite});
}

void BuildPauseMenu(Transform* inGame, JarumBotolInterface& ui) {
    RectTransform* area = MakeOverlay("PauseMenu", inGame);
    ui.pauseMenu = area->transform()->parent()->gameObject();
    Transform* panel = Card(area, 170, "Jeda", KitColours::kFlagRed);
    MakeLabel("ClockNote", panel, Pinned(kTop, {0, -56}, {286, 24}), "Waktu tetap berjalan!",
              KitStyles::kBody);
    ui.resumeButton = PanelButton("ResumeButton", panel, true, "Lanjut", KitStyles::kPrimary);
    ui.homeButtons.push_back(
        PanelButton("PauseHomeButton", panel, false, "Beranda", KitStyles::kSecondary));
}

// In play: pause on the bar's left, the clock in its middle.
void BuildInGameMenu(Transform* canvas, JarumBotolInterface& ui) {
    RectTransform* layer = MakeStretched("InGameMenu", canvas);
    ui.inGameMenu = layer->gameObject();
    Transform* menu = BuildSafeArea(layer->transform())->transform();
    ui.pauseButton = MakeStyledButton("PauseButton", menu, Pinned({0, 1}, {kMargin, -4}, {48, 36}),
                                      "II", KitStyles::kOnBarButton);
    MakeLabel("TimeCaption", menu, {kTop, kRight, {-26, -kBarHeight / 2}, {80, 30}}, "Waktu",
              {16, KitColours::kWhite});
    ui.countdownText =
        MakeLabel("CountdownLabel", menu, {kTop, kMiddle, {0, -kBarHeight / 2}, {48, 40}}, "",
                  KitStyles::kOnBar);
    BuildPauseMenu(layer->transform(), ui);
    layer->gameObject()->SetActive(false);
}

// An end panel: its title, the two score rows, replay and home.
GameObject* EndPanel(const std::string& name, Transform* canvas, const std::string& title,
                     const Color& titleColor, JarumBotolInterface& ui) {
    RectTransform* area = MakeOverlay(name, canvas);
    Transform* panel = Card(area, 214, title, titleColor);
    struct Row {
        const char* name;
        const char* caption;
        std::vector<Ref<Text>>* labels;
    };
    const Row rows[] = {{"ScoreLabel", "Skor", &ui.mainScoreText},
                        {"BestScoreLabel", "Terbaik", &ui.bestScoreText}};
    float y = -62.0f;
    for (const Row& row : rows) {
        Text* value =
            MakeEndPanelRow(std::string(row.name) + "Row", panel, Pinned(kTop, {0, y}, {250, 32}),
                            row.caption, KitStyles::kHeading);
        value->gameObject()->SetName(row.name);
        value->SetText("0");
        row.labels->push_back(value);
        y -= 36.0f;
    }
    ui.replayButtons.push_back(
        PanelButton("ReplayButton", panel, true, "Main lagi", KitStyles::kPrimary));
    ui.homeButtons.push_back(
        PanelButton("HomeButton", panel, false, "Beranda", KitStyles::kSecondary));
    return area->transform()->parent()->gameObject();
}

}  // namespace

JarumBotolInterface BuildJarumBotolInterface(int laneCount) {
    JarumBotolInterface ui;
    Transform* canvas = BuildCanvas();
    canvas->gameObject()->AddComponent<Resize>();
    Transform* safeArea = BuildSafeArea(canvas)->transform();
    Image* bar = MakeTopBar("TopBar", safeArea, kBarHeight);
    bar->SetRaycastTarget(false);
    // Every plate lies under every lane's texts, however close the lanes stand.
    Transform* plates = MakeStretched("LanePlates", safeArea)->transform();
    Transform* lanes = MakeStretched("Lanes", safeArea)->transform();
    for (int i = 0; i < laneCount; ++i) ui.lanes.push_back(BuildLane(lanes, plates, i, laneCount));
    BuildMainMenu(canvas, ui);
    BuildInGameMenu(canvas, ui);
    ui.winMenu = EndPanel("WinMenu", canvas, "Kamu menang!", KitColours::kGreen, ui);
    ui.gameOverMenu = EndPanel("GameOverMenu", canvas, "Kamu kalah", KitColours::kFlagRed, ui);
    return ui;
}

void WireJarumBotolInterface(const JarumBotolInterface& ui, LevelManager* level,
                             GameManager* settings) {
    const Ref<LevelManager> lm = level;
    const Ref<GameObject> pauseMenu = ui.pauseMenu;
    WireSettingsControls(ui.soundButton, ui.vibrateButton, ui.homeButtons, settings);
    WirePauseControls(ui.pauseButton, ui.resumeButton, ui.pauseMenu, level);
    // A match that ran out during a pause leaves the pause panel up behind the end panel; the
    // next match starts without it.
    for (const Ref<Button>& replay : ui.replayButtons) {
        replay->onClick.AddPersistentListener([lm, pauseMenu] {
            if (pauseMenu) pauseMenu->SetActive(false);
            if (lm) lm->Restart();
        });
    }
}

}  // namespace Tavoro::JarumBotol
