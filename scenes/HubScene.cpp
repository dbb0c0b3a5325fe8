#include "scenes/HubScene.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "core/HubSettings.h"
#include "core/MainGameManager.h"
#include "core/Resize.h"
#include "core/SoundPlayerObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRegistry.h"
#include "platform/ui/Text.h"
#include "presentation/InterfaceBuilder.h"
#include "presentation/MusicObject.h"
#include "scenes/CrossPromoPanel.h"
#include "scenes/GameRegistry.h"
#include "scenes/SceneIndex.h"

namespace {

const Vector2 kCentre(0.5f, 0.5f);
constexpr float kBarHeight = 52.0f;
constexpr float kMargin = 8.0f;

// Where the parts of the hub go on an upright or a wide screen, in canvas units from the top
// of the safe area. Upright, the cards stand in rows of two across the whole width, centred; wide,
// in one row of four in a region along the left edge, the cross-promotion room to their right.
struct HubLayout {
    bool wide;
    int columns;
    Vector2 cardSize;
    float cardsTop;
    float cardsWidth;  // wide: the width of the cards' region at the left
    int captionSize;

    // Where the middle of the cards' region lies: the anchor's x, and the offset from it.
    float anchorX() const { return wide ? 0.0f : 0.5f; }
    float middle() const { return wide ? cardsWidth * 0.5f : 0.0f; }
};

HubLayout LayoutFor(bool wide) {
    if (wide) return {true, 4, {112.0f, 130.0f}, 112.0f, 488.0f, 15};
    return {false, 2, {164.0f, 128.0f}, 150.0f, 0.0f, 20};
}

constexpr float kCardGap = 10.0f;
constexpr float kShopHeight = 46.0f;

float RowsHeight(const HubLayout& layout, int cards) {
    const int rows = (std::max(cards, 1) + layout.columns - 1) / layout.columns;
    return static_cast<float>(rows) * layout.cardSize.y + static_cast<float>(rows - 1) * kCardGap;
}

// The red bar: the coins on the left, the switches on the right; on a wide screen the title
// stands in its middle.
void BuildTopBar(Transform* safeArea, const HubLayout& layout, HubSettings& settings) {
    Transform* t = MakeTopBar("TopBar", safeArea, kBarHeight)->transform();
    settings.CoinCounter = MakeCoinCounter(
        "Coins", t, Pinned({0.0f, 0.5f}, {kMargin, 0}, {120, 30}), KitStyles::kOnBar);
    Button* vibrate = MakeSwitch("VibrateToggle", t, Pinned({1.0f, 0.5f}, {-kMargin, 0}, {42, 42}),
                                 "VibrateOn", "VibrateOff");
    Button* sound = MakeSwitch("SoundToggle", t, Pinned({1.0f, 0.5f}, {-kMargin - 50, 0}, {42, 42}),
                               "SoundOn", "SoundOff");
    settings.SoundToggle = sound->transform();
    settings.VibrateToggle = vibrate->transform();
    const Ref<HubSettings> self(&settings);
    sound->onClick.AddPersistentListener([self] {
        if (self) self->ToggleSound();
    });
    vibrate->onClick.AddPersistentListener([self] {
        if (self) self->ToggleVibrate();
    });
    if (layout.wide) {
        MakeLabel("Title", t, {kCentre, kCentre, {0, 0}, {330, 44}}, "Lomba Tujuhbelasan",
                  {26, KitColours::kWhite});
    }
}

// The festival's bunting under the bar, then, on an upright screen, the title; the line that
// asks the player to choose stands over the cards.
void BuildHeading(Transform* safeArea, const HubLayout& layout) {
    RectTransform* bunting = MakeRegion("Bunting", safeArea, {0, 1}, {layout.wide ? 0.0f : 1.0f, 1},
                                        {0, -kBarHeight - 28}, {-layout.cardsWidth, kBarHeight});
    MakePicture("Pennants", bunting->transform(), {kCentre, kCentre, {0, 0}, {0, 0}}, "bunting",
                {256, 24})
        ->rectTransform()
        ->SetAnchors(Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f));
    if (!layout.wide) {
        MakeLabel("Title", safeArea, Pinned({0.5f, 1.0f}, {0, -80}, {344, 36}),
                  "Lomba Tujuhbelasan", KitStyles::kTitle);
    }
    const float subtitleTop = layout.cardsTop - 30.0f;
    MakeLabel("Subtitle", safeArea,
              {{layout.anchorX(), 1.0f}, {0.5f, 1.0f}, {layout.middle(), -subtitleTop}, {344, 24}},
              "Pilih lomba, kumpulkan koin!", KitStyles::kBody);
}

// A card in the game's colour: its picture on a light frame and its name under it.
Button* BuildCard(Transform* parent, const GameEntry& game, const Placement& place,
                  const HubLayout& layout) {
    Button* card = MakeButton(HubButtonName(game), parent, place, game.cardColor);
    Transform* t = card->transform();
    const float picture = place.size.y - 2.0f * kMargin - layout.captionSize - 14.0f;
    Image* frame = MakeImage("Frame", t, Pinned({0.5f, 1.0f}, {0, -kMargin}, {picture, picture}),
                             KitColours::kPaper);
    frame->SetRaycastTarget(false);
    SpriteRegistry::Register(CardPictureName(game), game.paintCard);
    MakePicture("Picture", frame->transform(), {kCentre, kCentre, {0, 0}, {picture, picture}},
                CardPictureName(game));
    MakeLabel("Caption", t,
              Pinned({0.5f, 0.0f}, {0, kMargin}, {place.size.x - 8, layout.captionSize + 8.0f}),
              game.caption, {layout.captionSize, KitColours::kWhite});
    return card;
}

// One card per registered game, in rows centred in their region; each loads its game.
void BuildCards(Transform* safeArea, const HubLayout& layout, const Ref<MainGameManager>& hub) {
    const std::vector<GameEntry>& games = RegisteredGames();
    const int count = static_cast<int>(games.size());
    for (int i = 0; i < count; ++i) {
        const int row = i / layout.columns;
        const int inRow = std::min(layout.columns, count - row * layout.columns);
        const int column = i % layout.columns;
        const float rowWidth = static_cast<float>(inRow) * layout.cardSize.x +
                               static_cast<float>(inRow - 1) * kCardGap;
        const float x =
            -rowWidth * 0.5f + static_cast<float>(column) * (layout.cardSize.x + kCardGap);
        const float y = -layout.cardsTop - static_cast<float>(row) * (layout.cardSize.y + kCardGap);
        const Placement place{
            {layout.anchorX(), 1.0f}, {0.0f, 1.0f}, {layout.middle() + x, y}, layout.cardSize};
        Button* card = BuildCard(safeArea, games[static_cast<std::size_t>(i)], place, layout);
        const int scene = games[static_cast<std::size_t>(i)].sceneIndex;
        card->onClick.AddPersistentListener([hub, scene] {
            if (hub) hub->LoadScene(scene);
        });
    }
}

// The shop under the cards, and the room the cross-promotion panel stands in: below the shop on
// an upright screen, at the right on a wide one.
void BuildShopAndPromotion(Transform* safeArea, const HubLayout& layout,
                           const Ref<MainGameManager>& hub) {
    const float shopTop =
        layout.cardsTop + RowsHeight(layout, static_cast<int>(RegisteredGames().size())) + kCardGap;
    Button* shop = MakeStyledButton(
        "ShopButton", safeArea,
        {{layout.anchorX(), 1.0f}, {0.5f, 1.0f}, {layout.middle(), -shopTop}, {220, kShopHeight}},
        "Toko", {KitColours::kGold, KitColours::kInk, 22});
    const int scene = SceneIndex::kShop;
    shop->onClick.AddPersistentListener([hub, scene] {
        if (hub) hub->LoadScene(scene);
    });
    RectTransform* room =
        layout.wide
            ? MakeRegion("CrossPromoArea", safeArea, {0, 0}, {1, 1},
                         {layout.cardsWidth + kMargin, kMargin}, {kMargin, kBarHeight + kMargin})
            : MakeRegion("CrossPromoArea", safeArea, {0, 0}, {1, 1}, {kMargin, kMargin},
                         {kMargin, shopTop + kShopHeight + kCardGap});
    BuildCrossPromoPanel(room->transform());
}

}  // namespace

void BuildHubScene() {
    BuildSoundPlayerObject();
    auto* settings = GameObject::Create("Settings")->AddComponent<HubSettings>();
    BuildMusicObject();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>()->backgroundColor = KitColours::kSky;
    Ref<MainGameManager> hub = GameObject::Create("Hub")->AddComponent<MainGameManager>();

    Transform* canvas = BuildCanvas();
    canvas->gameObject()->AddComponent<Resize>();
    Transform* safeArea = BuildSafeArea(canvas)->transform();
    const HubLayout layout = LayoutFor(Resize::IsLandscape(Screen::width(), Screen::height()));
    BuildTopBar(safeArea, layout, *settings);
    BuildHeading(safeArea, layout);
    BuildCards(safeArea, layout, hub);
    BuildShopAndPromotion(safeArea, layout, hub);
}
