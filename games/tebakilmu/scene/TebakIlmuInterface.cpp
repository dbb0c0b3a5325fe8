/*
 * Builds the quiz screen as a tree of elements and hands back references to the parts that change
 * or can be pressed. The orientation is turned into one set of places first, and the builders of
 * the in-play menu and the end screen read their positions from it. Each builder adds its elements
 * under the parent it is given and fills in its share of the same interface value. Wiring is a
 * separate second step, because the listeners need both the finished controls and the controller
 * they call.
 */
#include "games/tebakilmu/scene/TebakIlmuInterface.h"

#include <memory>
#include <string>

#include "core/Resize.h"
#include "games/tebakilmu/GameManager.h"
#include "games/tebakilmu/StatusPanelPop.h"
#include "games/tebakilmu/scene/QuizLayout.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "presentation/InterfaceBuilder.h"
#include "shop/SlotGrid.h"

namespace Tavoro::TebakIlmu {

namespace {

const Color kSky = Color::FromHex(0xFFF3E0FFu);
const Color kTrack = Color::FromHex(0x00000033u);
const Color kCard = Color::white();
// Anchors are fractions of the parent with y upwards, so whatever hangs from the top edge has a
// negative y offset.
const Vector2 kTop(0.5f, 1.0f);
const Vector2 kMiddle(0.5f, 0.5f);
constexpr float kBarHeight = 56.0f;
const Vector2 kSwitchSize(56.0f, 56.0f);

// An element anchored at one point of its parent, its pivot in its middle.
Placement At(Vector2 anchor, Vector2 position, Vector2 size) {
    return {anchor, kMiddle, position, size};
}

// Where the quiz's parts stand. Upright, one column: the time bar, the question, the status and
// the four answers under each other. Wide, the question with its time bar and status on the
// left half and the answers on the right; the end screen's figures side by side.
struct QuizPlaces {
    bool wide;
    float questionX;  // from the middle of the screen
    float answersX;
    float answersTop;  // from the top of the safe area
    Vector2 endPanel;
};

// Wide, the 336-unit card around -180 ends at -12 and the 300-unit buttons around 180 begin at 30,
// so the halves do not meet. Upright, answersTop must clear the status panel, whose lower edge is
// at 319 + 24 = 343.
QuizPlaces PlacesFor(bool wide) {
    if (wide) return {true, -180.0f, 180.0f, 70.0f, {640.0f, 360.0f}};
    return {false, 0.0f, 0.0f, 352.0f, {320.0f, 580.0f}};
}

// An image that is only looked at. It is no raycast target, so it cannot take a tap meant for a
// control.
Image* Decoration(const std::string& name, Transform* parent, const Placement& place,
                  const Color& color) {
    Image* image = MakeImage(name, parent, place, color);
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
    // The fill is a child stretched over the track, so it takes its size from there. It is the
    // fill that is returned, since its fraction is what the caller changes.
    Image* fill = Fill(name + "Fill", track->transform(), fillColor);
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    return fill;
}

// The bar: pause on the left, the question counter in the middle, the coins on the right. The
// coin count is the coin icon's own label, where the controller writes it.
void BuildTopBar(Transform* safeArea, TebakIlmuInterface& ui) {
    Transform* bar = MakeTopBar("TopBar", safeArea, kBarHeight)->transform();
    ui.pauseButton = MakeStyledButton("PauseButton", bar, Pinned({0, 0.5f}, {8, 0}, {48, 40}), "II",
                                      KitStyles::kOnBarButton);
    ui.questionCountText = MakeLabel("QuestionCount", bar, At(kMiddle, {0, 0}, {140, 40}),
                                     " 1 / 20", {24, KitColours::kWhite});
    Image* coin = MakeCoinIcon("CoinIcon", bar, At({1, 0.5f}, {-92, 0}, {28, 28}));
    // Anchored to the icon's right edge with its pivot on the left, so the figure grows away from
    // the coin. The icon ends 92 - 14 = 78 units from the bar's right edge; the label starts 8
    // further on, at 70, and its 64 units end 6 short of the edge.
    MakeLabel("CoinLabel", coin->transform(), {{1, 0.5f}, {0, 0.5f}, {8, 0}, {64, 30}}, "0",
              KitStyles::kOnBar, TextAnchor::MiddleLeft);
    ui.coinIcon = coin;
}

void BuildQuestion(Transform* menu, const QuizPlaces& places, TebakIlmuInterface& ui) {
    const float x = places.questionX;
    // Measured down from the top of the safe area, the time bar covers 69 to 83 and the card 86 to
    // 286. Moving or resizing one means checking the other, and the status panel below.
    ui.timeBar = MakeBar("TimeBar", menu, At(kTop, {x, -76}, {320, 14}), KitColours::kFlagRed);
    Image* card = Decoration("QuestionCard", menu, At(kTop, {x, -186}, {336, 200}), kCard);
    ui.questionText =
        MakeText("QuestionText", card->transform(), At(kMiddle, {0, 0}, QuizLayout::kQuestionBox),
                 "", QuizLayout::kQuestionFontSize, QuizColors::kLabel);
}

void BuildAnswerButtons(Transform* menu, const QuizPlaces& places, TebakIlmuInterface& ui) {
    // Four buttons and the three gaps between them: 4 * 64 + 3 * 12 = 292.
    const float height = 4 * QuizLayout::kAnswerButton.y + 3 * QuizLayout::kAnswerSpacing;
    // The pivot is at the top as well, so answersTop is the distance to the column's upper edge,
    // whatever its height.
    RectTransform* column = MakeElement(
        "AnswerButtons", menu,
        {kTop, kTop, {places.answersX, -places.answersTop}, {QuizLayout::kAnswerButton.x, height}});
    auto* grid = column->gameObject()->AddComponent<SlotGrid>();
    grid->Columns = 1;
    grid->CellSize = QuizLayout::kAnswerButton;
    grid->Spacing = Vector2(0.0f, QuizLayout::kAnswerSpacing);
    for (int i = 0; i < 4; ++i) {
        Button* button =
            MakeButton("AnswerButton" + std::to_string(i), column->transform(),
                       At(kMiddle, {0, 0}, QuizLayout::kAnswerButton), QuizColors::kAnswer);
        MakeText("Text", button->transform(), At(kMiddle, {0, 0}, QuizLayout::kAnswerLabelBox), "",
                 QuizLayout::kAnswerFontSize, QuizColors::kLabel);
        // The index in this list matches the number in the button's name, so the buttons must be
        // added in order.
        ui.answerButtons.push_back(button);
    }
    // Comes after the loop because the buttons are all made at the column's middle and get their
    // separate places here.
    grid->Arrange();
}

void BuildStatusPanel(Transform* menu, const QuizPlaces& places, TebakIlmuInterface& ui) {
    // Covers 295 to 343 from the top, between the card's end at 286 and the upright answer
    // column's start at 352.
    Image* panel = Decoration("AnswerStatusPanel", menu,
                              At(kTop, {places.questionX, -319}, {200, 48}), QuizColors::kRight);
    MakeCaption("StatusText", panel->transform(), "", 28, QuizColors::kLabel);
    panel->gameObject()->AddComponent<Animator>()->runtimeAnimatorController =
        StatusPanelPop::Controller();
    panel->gameObject()->AddComponent<StatusPanelPop>();
    // Flat in x and y, the panel is there but cannot be seen until its scale is raised.
    panel->transform()->SetLocalScale(Vector3(0.0f, 0.0f, 1.0f));
    ui.answerStatusPanel = panel->gameObject();
}

void BuildInGameMenu(Transform* canvas, const QuizPlaces& places, TebakIlmuInterface& ui) {
    RectTransform* menu = MakeStretched("InGameMenu", canvas);
    ui.inGameMenu = menu->gameObject();
    // The menu itself covers the whole canvas, but its parts hang in the safe area, so their
    // offsets count from that area's edges.
    Transform* safe = BuildSafeArea(menu->transform())->transform();
    BuildTopBar(safe, ui);
    BuildQuestion(safe, places, ui);
    BuildAnswerButtons(safe, places, ui);
    BuildStatusPanel(safe, places, ui);
}

// One line of the end screen: what it counts on the left, the figure on the right; the coins'
// figure stands after the coin picture.
Text* EndRow(Transform* panel, const std::string& name, Vector2 at, const std::string& what,
             bool countsCoins) {
    // Both row makers are called with the same arguments, so the choice between them is made once,
    // here.
    const auto make = countsCoins ? MakeCoinEndPanelRow : MakeEndPanelRow;
    Text* value =
        make(name + "Row", panel, At(kMiddle, at, {260, 34}), what, {22, QuizColors::kLabel});
    // The row is asked for under the name with "Row" added; the figure takes the plain name, so a
    // search for "EndScoreText" finds the text to write.
    value->gameObject()->SetName(name);
    value->SetText("0");
    return value;
}

// The end screen over a plain page: the count of right answers and its bar, the five rows, and
// the two ways on. Wide, the count stands left of the rows and the buttons side by side.
void BuildEndMenu(Transform* canvas, const QuizPlaces& places, TebakIlmuInterface& ui) {
    RectTransform* area = MakeOverlay("EndMenu", canvas);
    // MakeOverlay returns the inner area. Its parent is the whole overlay, backdrop included, and
    // that is what has to be shown or hidden.
    Transform* menu = area->transform()->parent();
    ui.endMenu = menu->gameObject();
    menu->Find("Backdrop")->gameObject()->GetComponent<Image>()->SetColor(kSky);
    Transform* panel =
        MakePanel("EndPanel", area->transform(), At(kMiddle, {0, 0}, places.endPanel))->transform();
    // Half the panel's height turns a distance from its top or bottom edge into an offset from its
    // middle. Upright it is 290, so the count sits at 290 - 102 = 188; wide it is 180, so the
    // buttons sit at 44 - 180 = -136, 44 above the lower edge.
    const float half = places.endPanel.y * 0.5f;
    MakeLabel("Title", panel, At(kTop, {0, -36}, {300, 44}), "Kuis selesai!", KitStyles::kTitle);
    const Vector2 count = places.wide ? Vector2(-160, 50) : Vector2(0, half - 102);
    ui.endAnswerText = MakeText("EndAnswerText", panel, At(kMiddle, count, {240, 60}), " 0 / 20",
                                48, QuizColors::kLabel);
    ui.endLevelBar = MakeBar("EndLevelBar", panel, At(kMiddle, count - Vector2(0, 52), {260, 20}),
                             QuizColors::kRight);
    // The rows go down in steps of 40 and are 34 high, which leaves 6 between them. Upright they
    // run from 80 to -80, wide from 104 to -56.
    const Vector2 firstRow = places.wide ? Vector2(150, 104) : Vector2(0, 80);
    const char* const rows[][2] = {{"EndCorrectAnswerText", "Benar"},
                                   {"EndWrongAnswerText", "Salah"},
                                   {"EndScoreText", "Skor"},
                                   {"EndBestScoreText", "Terbaik"},
                                   {"EndCoinText", "Koin \u00d72"}};
    // Runs in step with rows: entry i receives the text made from row i. A new row needs an entry
    // in both lists and a higher loop count. The coin row is known by its target, not by its
    // index.
    Ref<Text>* targets[] = {&ui.endCorrectAnswerText, &ui.endWrongAnswerText, &ui.endScoreText,
                            &ui.endBestScoreText, &ui.endCoinText};
    for (int i = 0; i < 5; ++i) {
        *targets[i] = EndRow(panel, rows[i][0], firstRow - Vector2(0, 40.0f * i), rows[i][1],
                             targets[i] == &ui.endCoinText);
    }
    // Wide, the two 240-unit buttons end at -10 and begin at 10, a gap of 20. Upright they stack:
    // the restart button reaches down to -188 and the home button starts at -206.
    const Vector2 restart = places.wide ? Vector2(-130, 44 - half) : Vector2(0, -160);
    const Vector2 home = places.wide ? Vector2(130, 44 - half) : Vector2(0, -230);
    ui.restartButton = MakeStyledButton("RestartButton", panel, At(kMiddle, restart, {240, 56}),
                                        "Main lagi", KitStyles::kPrimary);
    // Both ways home, here and in the pause menu, go into one list, so the wiring treats them
    // alike.
    ui.homeButtons.push_back(MakeStyledButton("EndHomeButton", panel, At(kMiddle, home, {240, 48}),
                                              "Beranda", KitStyles::kSecondary));
}

// A switch of the kit with its name under it.
Button* CaptionedSwitch(const std::string& name, Transform* panel, float x,
                        const std::string& caption, const std::string& sprite) {
    // The sprite name is a stem: "Sound" gives the pictures "SoundOn" and "SoundOff".
    Button* button =
        MakeSwitch(name, panel, At(kMiddle, {x, -18}, kSwitchSize), sprite + "On", sprite + "Off");
    MakeLabel(name + "Caption", panel, At(kMiddle, {x, -62}, {100, 24}), caption, KitStyles::kBody);
    return button;
}

void BuildPauseMenu(Transform* canvas, TebakIlmuInterface& ui) {
    RectTransform* area = MakeOverlay("PauseMenu", canvas);
    ui.pauseMenu = area->transform()->parent()->gameObject();
    Transform* panel =
        MakePanel("PausePanel", area->transform(), At(kMiddle, {0, 0}, {300, 350}))->transform();
    MakeLabel("PausedLabel", panel, At(kMiddle, {0, 135}, {260, 50}), "Jeda", KitStyles::kTitle);
    ui.resumeButton = MakeStyledButton("ResumeButton", panel, At(kMiddle, {0, 66}, {220, 56}),
                                       "Lanjut", KitStyles::kPrimary);
    // At 58 to either side of the middle, the 100-unit captions end at -8 and begin at 8, so they
    // stay clear of each other.
    Button* sound = CaptionedSwitch("SoundToggle", panel, -58, "Suara", "Sound");
    Button* vibrate = CaptionedSwitch("VibrateToggle", panel, 58, "Getar", "Vibrate");
    ui.soundButton = sound;
    ui.soundToggle = sound->transform();
    ui.vibrateButton = vibrate;
    ui.vibrateToggle = vibrate->transform();
    ui.homeButtons.push_back(MakeStyledButton("PauseHomeButton", panel,
                                              At(kMiddle, {0, -128}, {220, 48}), "Beranda",
                                              KitStyles::kSecondary));
}

}  // namespace

TebakIlmuInterface BuildTebakIlmuInterface() {
    TebakIlmuInterface ui;
    Transform* canvas = BuildCanvas();
    // Read once: the parts keep the places chosen here until the interface is built again.
    const QuizPlaces places = PlacesFor(Resize::IsLandscape(Screen::width(), Screen::height()));
    // The canvas's children are made from back to front: the page, the in-play menu, the flying
    // coins, the end screen and the pause menu. Keep this order when adding a layer.
    Fill("Background", canvas, kSky);
    BuildInGameMenu(canvas, places, ui);
    ui.coinCollectParent = MakeStretched("UICoins", canvas)->transform();
    BuildEndMenu(canvas, places, ui);
    BuildPauseMenu(canvas, ui);
    return ui;
}

// Expects an interface whose buttons have been built, as they are used here without a check. Wire
// an interface once: a second call would add the listeners again, and one click would then flip a
// switch twice.
void WireTebakIlmuInterface(const TebakIlmuInterface& ui, GameManager* manager) {
    // The listeners outlive this call and perhaps the interface value too, so they capture their
    // own references instead of ui. Each tests its reference when clicked, so a click after the
    // controller is gone does nothing to it.
    const Ref<GameManager> gm = manager;
    const Ref<GameObject> pauseMenu = ui.pauseMenu;
    ui.soundButton->onClick.AddPersistentListener([gm] {
        if (gm) gm->ToggleSound();
    });
    ui.vibrateButton->onClick.AddPersistentListener([gm] {
        if (gm) gm->ToggleVibrate();
    });
    for (const Ref<Button>& home : ui.homeButtons) {
        home->onClick.AddPersistentListener([gm] {
            if (gm) gm->Home();
        });
    }
    // Showing the menu is done here, not left to the controller, so Pause and Resume called from
    // elsewhere do not pass through these lines. The two listeners must stay mirror images, or the
    // menu and the paused state drift apart.
    ui.pauseButton->onClick.AddPersistentListener([gm, pauseMenu] {
        if (pauseMenu) pauseMenu->SetActive(true);
        if (gm) gm->Pause();
    });
    ui.resumeButton->onClick.AddPersistentListener([gm, pauseMenu] {
        if (pauseMenu) pauseMenu->SetActive(false);
        if (gm) gm->Resume();
    });
    ui.restartButton->onClick.AddPersistentListener([gm] {
        if (gm) gm->Restart();
    });
}

}  // namespace Tavoro::TebakIlmu
