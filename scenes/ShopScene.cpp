#include "scenes/ShopScene.h"

#include <string>

#include "core/SoundPlayerObject.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/InterfaceBuilder.h"
#include "services/AdManager.h"
#include "shop/ShopManager.h"
#include "shop/ShopSlot.h"
#include "shop/SkinCatalogue.h"
#include "shop/SkinManager.h"
#include "shop/SlotGrid.h"

namespace {

const Color kCoinGold = Color::FromHex(0xF2C230FFu);
const Color kBarColor = Color::FromHex(0x1B263BE6u);
const Color kUseGreen = Color::FromHex(0x4C956CFFu);
const Color kBuyOrange = Color::FromHex(0xF08A24FFu);
const Color kLabelWhite = Color::white();

const Vector2 kCentre(0.5f, 0.5f);

Image* MakeCoinIcon(const std::string& name, Transform* parent, const Placement& place) {
    Image* icon = MakeImage(name, parent, place, kCoinGold);
    icon->SetRaycastTarget(false);
    return icon;
}

// A small coin (child 0) and the price beside it (child 1), as the price label and the buy
// button both show it.
void FillPriceBox(Transform* box, const Color& textColor) {
    MakeCoinIcon("Coin", box, {{0.0f, 0.5f}, {0.0f, 0.5f}, {8.0f, 0.0f}, {16.0f, 16.0f}});
    MakeText("Price", box, {{0.0f, 0.5f}, {0.0f, 0.5f}, {28.0f, 0.0f}, {56.0f, 24.0f}}, "", 16,
             textColor, TextAnchor::MiddleLeft);
}

const Placement kSlotFooter = {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 8.0f}, {90.0f, 30.0f}};
const Placement kFooterFill = {kCentre, kCentre, {0.0f, 0.0f}, {90.0f, 30.0f}};

// The owned group: the "USED" label, then the use button with its text on child 0.
void BuildOwnedGroup(Transform* slot) {
    Transform* owned = MakeElement("Owned", slot, kSlotFooter)->transform();
    MakeText("UsedLabel", owned, kFooterFill, "", 16, Color::black());
    Button* use = MakeButton("UseButton", owned, kFooterFill, kUseGreen);
    MakeCaption("Text", use->transform(), ShopSlot::kUseText, 16, kLabelWhite);
}

// The locked group: the price label, then the buy button, each with the price on child 1.
void BuildLockedGroup(Transform* slot) {
    Transform* locked = MakeElement("Locked", slot, kSlotFooter)->transform();
    FillPriceBox(MakeElement("PriceLabel", locked, kFooterFill)->transform(), Color::black());
    Button* buy = MakeButton("BuyButton", locked, kFooterFill, kBuyOrange);
    FillPriceBox(buy->transform(), kLabelWhite);
}

Template SlotTemplate() {
    return Template("ShopSlot", [] {
        GameObject* slot = GameObject::Create("ShopSlot");
        RectTransform::Require(*slot)->SetSizeDelta(Vector2(100.0f, 120.0f));
        slot->AddComponent<Image>();
        slot->AddComponent<Button>();
        Image* thumbnail =
            MakeImage("Thumbnail", slot->transform(),
                      {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -8.0f}, {72.0f, 72.0f}}, Color::white());
        thumbnail->SetRaycastTarget(false);
        BuildOwnedGroup(slot->transform());
        BuildLockedGroup(slot->transform());
        return slot;
    });
}

Button* BuildTopBar(Transform* canvas, Ref<Text>& coinCounter) {
    Image* bar = MakeImage("TopBar", canvas, {{0.5f, 1.0f}, {0.5f, 1.0f}, {0, 0}, {360.0f, 60.0f}},
                           kBarColor);
    Transform* barTransform = bar->transform();
    Button* back =
        MakeButton("BackButton", barTransform,
                   {{0.0f, 0.5f}, {0.0f, 0.5f}, {10.0f, 0.0f}, {80.0f, 40.0f}}, Color::white());
    MakeCaption("Text", back->transform(), "BACK", 18, Color::black());
    MakeCoinIcon("CoinIcon", barTransform,
                 {{1.0f, 0.5f}, {1.0f, 0.5f}, {-110.0f, 0.0f}, {28.0f, 28.0f}});
    coinCounter = MakeText("CoinCounter", barTransform,
                           {{1.0f, 0.5f}, {1.0f, 0.5f}, {-12.0f, 0.0f}, {90.0f, 40.0f}}, "0", 24,
                           kLabelWhite, TextAnchor::MiddleRight);
    return back;
}

Button* BuildCoinButton(Transform* canvas) {
    Button* button =
        MakeButton("CoinButton", canvas,
                   {{1.0f, 1.0f}, {1.0f, 1.0f}, {-10.0f, -70.0f}, {130.0f, 44.0f}}, kCoinGold);
    MakeCaption("Text", button->transform(),
                "+" + std::to_string(ShopManager::kCoinsPerRewardedVideo) + " WATCH AD", 16,
                Color::black());
    return button;
}

// Hidden until a purchase lacks coins; its own button closes it. The dim backdrop takes every
// press, so nothing behind the panel can be bought while it shows.
GameObject* BuildNotEnoughCoinMenu(Transform* canvas) {
    Image* backdrop = MakeImage("NotEnoughCoinMenu", canvas, {kCentre, kCentre, {0, 0}, {0, 0}},
                                Color(0.0f, 0.0f, 0.0f, 0.6f));
    backdrop->rectTransform()->SetAnchors(Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f));
    GameObject* menu = backdrop->gameObject();
    Image* panel = MakeImage("Panel", menu->transform(),
                             {kCentre, kCentre, {0, 0}, {280.0f, 170.0f}}, Color::white());
    MakeText("Message", panel->transform(),
             {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -20.0f}, {260.0f, 70.0f}}, "NOT ENOUGH COINS", 22,
             Color::black());
    Button* close =
        MakeButton("CloseButton", panel->transform(),
                   {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 20.0f}, {120.0f, 44.0f}}, kUseGreen);
    MakeCaption("Text", close->transform(), "OK", 20, kLabelWhite);
    const Ref<GameObject> menuRef(menu);
    close->onClick.AddPersistentListener([menuRef] {
        if (menuRef) menuRef->SetActive(false);
    });
    menu->SetActive(false);
    return menu;
}

Transform* BuildItemsContent(Transform* canvas) {
    RectTransform* list = MakeElement(
        "ItemsContent", canvas, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 20.0f}, {320.0f, 380.0f}});
    list->gameObject()->AddComponent<SlotGrid>();
    return list->transform();
}

// The stage of the preview: child 0 holds the cloned skin, child 1 is the character whose
// skeleton the clones follow. The character's own mesh has no parts, so only the skin shows.
Transform* BuildPreview() {
    Transform* stage = GameObject::Create("Preview")->transform();
    Transform* body = GameObject::Create("PreviewBody", stage)->transform();
    GameObject* character = GameObject::Create("PreviewCharacter", stage);
    const SkinSkeleton skeleton = BuildSkinSkeleton(character->transform());
    auto* mesh =
        GameObject::Create("Skeleton", character->transform())->AddComponent<SkinnedMeshRenderer>();
    mesh->rootBone = skeleton.rootBone;
    mesh->bones = skeleton.bones;
    return body;
}

// Looks along +z at the preview from below its feet, so the character stands in the upper
// half of the screen above the slot list.
void BuildCamera() {
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag(Camera::kMainCameraTag);
    object->transform()->SetPosition(Vector3(0.0f, -0.97f, -7.0f));
    object->AddComponent<Camera>();
}

}  // namespace

void BuildShopScene() {
    BuildSoundPlayerObject();
    BuildCamera();
    GameObject::Create("SkinManager")->AddComponent<SkinManager>()->Skins =
        LoadSkinCatalogue(SkinCatalogueFile());
    GameObject::Create("AdManager")->AddComponent<QelManager::AdManager>();

    Transform* canvas = BuildCanvas();
    Ref<Text> coinCounter;
    Button* back = BuildTopBar(canvas, coinCounter);
    Button* coinButton = BuildCoinButton(canvas);
    Transform* items = BuildItemsContent(canvas);
    GameObject* notEnoughCoins = BuildNotEnoughCoinMenu(canvas);

    auto* shop = GameObject::Create("ShopManager")->AddComponent<ShopManager>();
    shop->SlotTemplate = SlotTemplate();
    shop->NotEnoughCoinMenu = notEnoughCoins;
    shop->CoinCounter = coinCounter;
    shop->ItemsContent = items;
    shop->PreviewBody = BuildPreview();

    const Ref<ShopManager> shopRef(shop);
    back->onClick.AddPersistentListener([shopRef] {
        if (shopRef) shopRef->BackHome();
    });
    coinButton->onClick.AddPersistentListener([shopRef] {
        if (shopRef) shopRef->WatchAdToGetCoin();
    });
}
