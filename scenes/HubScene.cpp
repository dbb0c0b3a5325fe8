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
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRegistry.h"
#include "platform/ui/Text.h"
#include "presentation/BannerSafeArea.h"
#include "presentation/InterfaceBuilder.h"
#include "presentation/MusicObject.h"
#include "scenes/CrossPromoPanel.h"
#include "scenes/GameRegistry.h"
#include "scenes/HubLayout.h"
#include "scenes/HubShapeWatch.h"
#include "scenes/SceneIndex.h"

namespace {

const Vector2 kCentre(0.5f, 0.5f);
constexpr float kBarHeight = 52.0f;

constexpr float kMargin = HubLayout::kMargin;
constexpr float kCardGap = HubLayout::kCardGap;
constexpr float kShopHeight = HubLayout::kShopHeight;
const Color kCaptionShade(0.0f, 0.0f, 0.0f, 0.4f);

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
    RectTransform* bunting =
        MakeRegion("Bunting", safeArea, {0, 1}, {layout.wide ? 0.0f : 1.0f, 1},
                   {0, -kBarHeight - 28}, {layout.wide ? -layout.cardsWidth : 0.0f, kBarHeight});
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
    const float picture = std::min(place.size.y - 2.0f * kMargin - layout.captionSize - 14.0f,
                                   place.size.x - 2.0f * kMargin);
    Image* frame = MakeImage("Frame", t, Pinned({0.5f, 1.0f}, {0, -kMargin}, {picture, picture}),
                             KitColours::kPaper);
    frame->SetRaycastTarget(false);
    SpriteRegistry::Register(CardPictureName(game), game.paintCard);
    MakePicture("Picture", frame->transform(), {kCentre, kCentre, {0, 0}, {picture, picture}},
                CardPictureName(game));
    // The name stands on a darker strip of the card, so white reads on every game's colour.
    const Vector2 strip(place.size.x, layout.captionSize + 8.0f + 2.0f * kMargin);
    MakeImage("CaptionStrip", t, Pinned({0.5f, 0.0f}, {0, 0}, strip), kCaptionShade)
        ->SetRaycastTarget(false);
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
        const GameEntry& game = games[static_cast<std::size_t>(i)];
        const Placement place{{layout.anchorX(), 1.0f},
                              {0.0f, 1.0f},
                              Vector2(layout.middle(), 0.0f) + layout.CardCorner(i, count),
                              layout.cardSize};
        Button* card = BuildCard(safeArea, game, place, layout);
        const int scene = game.sceneIndex;
        card->onClick.AddPersistentListener([hub, scene] {
            if (hub) hub->LoadScene(scene);
        });
    }
}

// The shop under the cards, and the room the cross-promotion panel stands in: below the shop on
// an upright screen, at the right on a wide one.
void BuildShopAndPromotion(Transform* safeArea, const HubLayout& layout,
                           const Ref<MainGameManager>& hub) {
    const float shopTop = layout.shopTop();
    Button* shop = MakeStyledButton(
        "ShopButton", safeArea,
        {{layout.anchorX(), 1.0f}, {0.5f, 1.0f}, {layout.middle(), -shopTop}, {220, kShopHeight}},
        "Toko", {KitColours::kGold, KitColours::kInk, 22});
    shop->onClick.AddPersistentListener([hub] {
        if (hub) hub->LoadScene(SceneIndex::kShop);
    });
    RectTransform* room =
        layout.wide
            ? MakeRegion("CrossPromoArea", safeArea, {0, 0}, {1, 1},
                         {layout.cardsWidth + kMargin, kMargin}, {kMargin, kBarHeight + kMargin})
            : MakeRegion("CrossPromoArea", safeArea, {0, 0}, {1, 1}, {kMargin, kMargin},
                         {kMargin, shopTop + kShopHeight + kCardGap});
    BuildCrossPromoPanel(room->transform());
}

// The safe area's height in canvas units, before it is first laid out.
float SafeAreaHeight(const Transform& safeArea) {
    const Canvas* canvas = safeArea.gameObject()->GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const float screen = static_cast<float>(Screen::height()) / (scale > 0.0f ? scale : 1.0f);
    return screen - safeArea.gameObject()->GetComponent<BannerSafeArea>()->StripHeight();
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

    // The hub holds the screen upright. Its controller turns it when the scene wakes, after
    // the layout is made; the layout is made for the upright screen already, so a hub opened
    // from a landscape game is not laid out for the screen that game left.
    Screen::SetOrientation(ScreenOrientation::Portrait);
    Transform* canvas = BuildCanvas();
    canvas->gameObject()->AddComponent<Resize>();
    // The sky the camera clears to, as the page every text of the hub is read against.
    Image* page =
        MakeImage("Page", MakeStretched("Backdrop", canvas)->transform(), {}, KitColours::kSky);
    page->rectTransform()->SetAnchors(Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f));
    page->SetRaycastTarget(false);
    Transform* safeArea = BuildSafeArea(canvas)->transform();
    const HubLayout layout =
        HubLayout::For(Resize::IsLandscape(Screen::width(), Screen::height()),
                       SafeAreaHeight(*safeArea), static_cast<int>(RegisteredGames().size()));
    BuildTopBar(safeArea, layout, *settings);
    BuildHeading(safeArea, layout);
    BuildCards(safeArea, layout, hub);
    BuildShopAndPromotion(safeArea, layout, hub);
    hub->gameObject()->AddComponent<HubShapeWatch>();
}
