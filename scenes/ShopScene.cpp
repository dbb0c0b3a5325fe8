#include "scenes/ShopScene.h"

#include <string>

#include "core/Resize.h"
#include "core/SoundPlayerObject.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "presentation/InterfaceBuilder.h"
#include "presentation/Toast.h"
#include "services/AdManager.h"
#include "shop/PreviewFraming.h"
#include "shop/ShopManager.h"
#include "shop/ShopSlot.h"
#include "shop/SkinCatalogue.h"
#include "shop/SkinManager.h"
#include "shop/SlotGrid.h"

namespace {

const Vector2 kCentre(0.5f, 0.5f);
const Vector2 kSlotSize(104.0f, 128.0f);
const Vector2 kSlotSpacing(8.0f, 8.0f);
constexpr float kBarHeight = 56.0f;
constexpr float kMargin = 8.0f;
constexpr float kCoinButtonWidth = 220.0f;
const Color kNormalSlot = Color::FromHex(0xFFFDF8FFu);
const Color kSelectedSlot = KitColours::kGold;
const Color kListBackground = Color::FromHex(0xF3E3C7FFu);
const Color kBackdrop = Color::FromHex(0xFCEBD0FFu);
const Color kToastBand(KitColours::kInk.r, KitColours::kInk.g, KitColours::kInk.b, 0.92f);

// A small coin (child 0) and the price beside it (child 1), as the price label and the buy
// button both show it.
void FillPriceBox(Transform* box, const Color& textColor) {
    // The coin has to be made before the text, as the order of creation gives the child numbers.
    // It ends at 28 and the text runs from 32 to 92, the full width of the footer.
    MakeCoinIcon("Coin", box, Pinned({0.0f, 0.5f}, {8.0f, 0.0f}, {20.0f, 20.0f}));
    MakeText("Price", box, Pinned({0.0f, 0.5f}, {32.0f, 0.0f}, {60.0f, 26.0f}), "", 16, textColor,
             TextAnchor::MiddleLeft);
}

// The owned and the locked group take the same footer, and inside a group the label and the button
// fill the same 92 by 32 box. They overlap unless all but one are hidden.
const Placement kSlotFooter = Pinned({0.5f, 0.0f}, {0.0f, 6.0f}, {92.0f, 32.0f});
const Placement kFooterFill = {kCentre, kCentre, {0.0f, 0.0f}, {92.0f, 32.0f}};

// The owned group: the "USED" label, then the use button with its text on child 0.
void BuildOwnedGroup(Transform* slot) {
    Transform* owned = MakeElement("Owned", slot, kSlotFooter)->transform();
    MakeLabel("UsedLabel", owned, kFooterFill, "", KitStyles::kSmall);
    Button* use = MakeButton("UseButton", owned, kFooterFill, KitColours::kGreen);
    MakeCaption("Text", use->transform(), ShopSlot::kUseText, 16, KitColours::kWhite);
}

// The locked group: the price label, then the buy button, each with the price on child 1.
void BuildLockedGroup(Transform* slot) {
    Transform* locked = MakeElement("Locked", slot, kSlotFooter)->transform();
    FillPriceBox(MakeElement("PriceLabel", locked, kFooterFill)->transform(), KitColours::kInk);
    Button* buy = MakeButton("BuyButton", locked, kFooterFill, KitStyles::kBuy.face);
    FillPriceBox(buy->transform(), KitStyles::kBuy.caption);
}

Template SlotTemplate() {
    // The lambda captures nothing, so the template does not depend on any object of the scene
    // under construction and can be run after this function has returned.
    return Template("ShopSlot", [] {
        GameObject* slot = GameObject::Create("ShopSlot");
        RectTransform::Require(*slot)->SetSizeDelta(kSlotSize);
        slot->AddComponent<Image>();
        slot->AddComponent<Button>();
        Image* thumbnail =
            MakeImage("Thumbnail", slot->transform(),
                      Pinned({0.5f, 1.0f}, {0.0f, -6.0f}, {78.0f, 78.0f}), Color::white());
        // The picture takes no part in press detection, which leaves the press to the slot's own
        // button.
        thumbnail->SetRaycastTarget(false);
        // The order of these calls makes the slot's children the thumbnail, Owned and Locked, in
        // that order.
        BuildOwnedGroup(slot->transform());
        BuildLockedGroup(slot->transform());
        return slot;
    });
}

// The red bar across the top: back on the left, the title in the middle, the coins on the right.
Button* BuildTopBar(Transform* safeArea, Ref<Text>& coinCounter) {
    Transform* barTransform = MakeTopBar("TopBar", safeArea, kBarHeight)->transform();
    Button* back = MakeStyledButton("BackButton", barTransform,
                                    Pinned({0.0f, 0.5f}, {kMargin, 0.0f}, {104.0f, 40.0f}),
                                    "Kembali", KitStyles::kOnBarButton);
    MakeLabel("Title", barTransform, {kCentre, kCentre, {0, 0}, {120.0f, 40.0f}}, "Toko",
              {26, KitColours::kWhite});
    // The counter goes out through the reference parameter because the return value already
    // carries the back button; the scene builder needs both to connect the shop.
    coinCounter =
        MakeCoinCounter("Coins", barTransform,
                        Pinned({1.0f, 0.5f}, {-kMargin, 0.0f}, {104.0f, 28.0f}), KitStyles::kOnBar);
    return back;
}

// The reward shown is read from ShopManager's constant, so the label follows a change there. In a
// button 220 wide the text gets 174 units, from 40 to 214, which keeps it clear of the coin ending
// at 36. A narrower placement shrinks the text, not the coin.
Button* BuildCoinButton(Transform* parent, const Placement& place) {
    Button* button = MakeButton("CoinButton", parent, place, KitStyles::kCoin.face);
    MakeCoinIcon("Coin", button->transform(), Pinned({0.0f, 0.5f}, {10.0f, 0.0f}, {26.0f, 26.0f}));
    MakeText("Text", button->transform(),
             Pinned({1.0f, 0.5f}, {-6.0f, 0.0f}, {place.size.x - 46.0f, 40.0f}),
             "+" + std::to_string(ShopManager::kCoinsPerRewardedVideo) + " Tonton iklan",
             KitStyles::kCoin.fontSize, KitStyles::kCoin.caption, TextAnchor::MiddleCenter);
    return button;
}

// Hidden until a purchase lacks coins; then it says so for a moment and fades by itself. It
// takes no press, so the player goes on choosing while it shows.
GameObject* BuildNotEnoughCoinMenu(Transform* safeArea) {
    Image* band =
        MakeImage("NotEnoughCoinMenu", safeArea, {kCentre, kCentre, {0, 0}, {240, 78}}, kToastBand);
    MakeLabel("Message", band->transform(), Pinned({0.5f, 1.0f}, {0.0f, -8.0f}, {224, 34}),
              "Koin tidak cukup", {22, KitColours::kWhite});
    MakeLabel("Hint", band->transform(), Pinned({0.5f, 0.0f}, {0.0f, 8.0f}, {224, 26}),
              "Main lagi atau tonton iklan", {14, KitColours::kWhite});
    GameObject* menu = band->gameObject();
    menu->AddComponent<Toast>();
    menu->SetActive(false);
    return menu;
}

// The parts whose places differ between an upright and a wide screen.
struct ShopLayout {
    // The two regions already exist when a layout is returned, while the coin button is only a
    // placement: the scene builder makes the button from it afterwards.
    RectTransform* previewArea;
    Placement coinButton;
    RectTransform* listArea;
    int columns;
};

// Upright: the preview under the bar, the coin button under it, the list below to the bottom.
ShopLayout PortraitLayout(Transform* safeArea) {
    // Measured down from the top: the bar takes 56, the preview runs from 64 to 254, the coin
    // button from 262 to 306, and the list starts at 314. Each value builds on the one before, so
    // a new height moves everything below it.
    const float previewTop = kBarHeight + kMargin;
    const float previewHeight = 190.0f;
    const float buttonTop = previewTop + previewHeight + kMargin;
    const float listTop = buttonTop + 44.0f + kMargin;
    // The last two pairs given to MakeRegion are the lower left corner's offset from its anchor
    // and the upper right corner's inset from its own, so the preview's bottom edge is written as
    // a negative offset and its top as a positive inset.
    return {
        MakeRegion("PreviewArea", safeArea, {0, 1}, {1, 1}, {0, -previewTop - previewHeight},
                   {0, previewTop}),
        Pinned({0.5f, 1.0f}, {0.0f, -buttonTop}, {kCoinButtonWidth, 44.0f}),
        MakeRegion("ItemsView", safeArea, {0, 0}, {1, 1}, {kMargin, kMargin}, {kMargin, listTop}),
        3};
}

// Wide: the preview and the coin button on the left, the list filling the right.
ShopLayout LandscapeLayout(Transform* safeArea) {
    const float side = 250.0f;
    const float top = kBarHeight + kMargin;
    // Both of the preview's x anchors lie on the left edge, so the negative inset pushes its right
    // side out to x = 250. Its bottom stands at 60, above the button's 44 units and a margin on
    // either side. The button is centred in that column with (250 - 220) / 2 = 15 units to its
    // left.
    return {
        MakeRegion("PreviewArea", safeArea, {0, 0}, {0, 1}, {0, 44.0f + 2 * kMargin}, {-side, top}),
        Pinned({0.0f, 0.0f}, {(side - kCoinButtonWidth) * 0.5f, kMargin},
               {kCoinButtonWidth, 44.0f}),
        MakeRegion("ItemsView", safeArea, {0, 0}, {1, 1}, {side + kMargin, kMargin},
                   {kMargin, top}),
        4};
}

Transform* BuildItemsContent(RectTransform* listArea, int columns) {
    const ScrollView view = MakeScrollView(listArea, kListBackground);
    // The grid sits on the very object that is returned, so children added to the returned
    // transform are the ones it lays out.
    auto* grid = view.content->gameObject()->AddComponent<SlotGrid>();
    grid->Columns = columns;
    grid->CellSize = kSlotSize;
    grid->Spacing = kSlotSpacing;
    view.content->gameObject()->SetName("ItemsContent");
    return view.content->transform();
}

// The stage of the preview: child 0 holds the cloned skin, child 1 is the character whose
// skeleton the clones follow. The character's own mesh has no parts, so only the skin shows.
Transform* BuildPreview(RectTransform* area) {
    Transform* stage = GameObject::Create("Preview")->transform();
    // Figures face +z, up the road: this one turns round to face the camera, a little aside.
    stage->SetRotation(Quaternion::Euler(0.0f, 200.0f, 0.0f));
    Transform* body = GameObject::Create("PreviewBody", stage)->transform();
    GameObject* character = GameObject::Create("PreviewCharacter", stage);
    const SkinSkeleton skeleton = BuildSkinSkeleton(character->transform());
    auto* mesh =
        GameObject::Create("Skeleton", character->transform())->AddComponent<SkinnedMeshRenderer>();
    mesh->rootBone = skeleton.rootBone;
    mesh->bones = skeleton.bones;
    auto* framing = stage->gameObject()->AddComponent<PreviewFraming>();
    framing->Area = area;
    framing->Stage = stage;
    return body;
}

// Looks along +z at the preview, which stands where the interface leaves room for it.
void BuildCamera() {
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag(Camera::kMainCameraTag);
    // No rotation is set, so the camera keeps its default direction; z = -7 places it seven units
    // back from the origin.
    object->transform()->SetPosition(Vector3(0.0f, 1.0f, -7.0f));
    object->AddComponent<Camera>()->backgroundColor = kBackdrop;
}

}  // namespace

void BuildShopScene() {
    BuildSoundPlayerObject();
    BuildCamera();
    GameObject::Create("SkinManager")->AddComponent<SkinManager>()->Skins =
        LoadSkinCatalogue(SkinCatalogueFile());
    GameObject::Create("AdManager")->AddComponent<QelManager::AdManager>();

    Transform* canvas = BuildCanvas();
    canvas->gameObject()->AddComponent<Resize>();
    Transform* safeArea = BuildSafeArea(canvas)->transform();
    Ref<Text> coinCounter;
    Button* back = BuildTopBar(safeArea, coinCounter);
    const ShopLayout layout = Resize::IsLandscape(Screen::width(), Screen::height())
                                  ? LandscapeLayout(safeArea)
                                  : PortraitLayout(safeArea);
    Button* coinButton = BuildCoinButton(safeArea, layout.coinButton);
    Transform* items = BuildItemsContent(layout.listArea, layout.columns);
    GameObject* notEnoughCoins = BuildNotEnoughCoinMenu(layout.previewArea->transform());

    auto* shop = GameObject::Create("ShopManager")->AddComponent<ShopManager>();
    shop->SlotTemplate = SlotTemplate();
    shop->NotEnoughCoinMenu = notEnoughCoins;
    shop->CoinCounter = coinCounter;
    shop->SelectedSlotColor = kSelectedSlot;
    shop->NormalSlotColor = kNormalSlot;
    shop->ItemsContent = items;
    shop->PreviewBody = BuildPreview(layout.previewArea);

    const Ref<ShopManager> shopRef(shop);
    back->onClick.AddPersistentListener([shopRef] {
        if (shopRef) shopRef->BackHome();
    });
    coinButton->onClick.AddPersistentListener([shopRef] {
        if (shopRef) shopRef->WatchAdToGetCoin();
    });
}
