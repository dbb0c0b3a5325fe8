/*
 * Drives the shop scene for the tests: it seeds a save record, loads the scene, taps on elements
 * and reads back what the slots and the store hold. The order matters: a record is seeded before
 * the shop opens, and the accessors that go through the shop need it open. The store is read
 * through a fresh record, apart from the shop's own data.
 */
#include "tests/shop/ShopFixture.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/ShopScene.h"

namespace {

const std::string& TextOf(Transform* at) {
    // Static because the function returns a reference; a local string would be gone by the time
    // the caller reads it.
    static const std::string kMissing = "<no text>";
    const Text* text = at ? at->gameObject()->GetComponent<Text>() : nullptr;
    return text ? text->text() : kMissing;
}

bool Shown(Transform* at) {
    // Reads the object's own flag and not its parents', so a label can count as shown inside a
    // hidden group.
    return at && at->gameObject()->activeSelf();
}

}  // namespace

ShopFixture::ShopFixture() {
    Service<AdsService>::Install(&ads);
    // The position in this list is the build index, which is why the shop is loaded as scene 1.
    h.engine.scenes().SetSceneList({{"Startup", [] {}}, {"Shop", BuildShopScene}});
}

ShopFixture::~ShopFixture() {
    // Runs before the members are destroyed, so the service no longer points at ads when that
    // member goes.
    Service<AdsService>::Install(nullptr);
}

void ShopFixture::SeedRecord(int coins, std::vector<int> unlocked, int current) {
    auto record = GameData::Create(false);
    record->CoinCount = coins;
    record->UnlockedSkins = std::move(unlocked);
    record->CurrentSkinIdx = current;
    ASSERT_TRUE(record->SaveData());
}

void ShopFixture::OpenShop() {
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(h.engine.LoadScene(1));
    h.backend.RunFrame();
    ASSERT_TRUE(FindObjectOfType<ShopManager>());
}

ShopManager& ShopFixture::Shop() const {
    return *FindObjectOfType<ShopManager>();
}

SkinManager& ShopFixture::Catalogue() const {
    return *FindObjectOfType<SkinManager>();
}

int ShopFixture::Price(int skin) const {
    return Catalogue().Skins.at(static_cast<std::size_t>(skin)).Price;
}

int ShopFixture::SlotCount() const {
    return Shop().ItemsContent->childCount();
}

Transform* ShopFixture::Slot(int index) const {
    return Shop().ItemsContent->GetChild(index);
}

GameObject* ShopFixture::NotEnoughCoinMenu() const {
    return Shop().NotEnoughCoinMenu.Get();
}

std::string ShopFixture::CoinCounterText() const {
    return Shop().CoinCounter->text();
}

GameData ShopFixture::Stored() const {
    // Loads into a new record, so the result shows what was saved and not what the shop merely
    // holds in memory.
    auto record = GameData::Create(false);
    record->LoadData();
    return *record;
}

void ShopFixture::Tap(Transform* element) {
    ASSERT_NE(element, nullptr);
    auto* rect = element->gameObject()->GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    h.backend.Tap(rect->ScreenRect().center());
}

void ShopFixture::Tap(const std::string& objectName) {
    GameObject* object = World::Current().Find(objectName);
    ASSERT_NE(object, nullptr) << objectName;
    Tap(object->transform());
}

SlotView::SlotView(Transform* slot) {
    // Texts and flags are copied here, so a view goes stale after a tap and a new one must be
    // built; the two button pointers still lead to the live slot.
    Transform* owned = slot->GetChild(1);
    Transform* locked = slot->GetChild(2);
    ownedShown = Shown(owned);
    lockedShown = Shown(locked);
    ownedLabelShown = Shown(owned->GetChild(0));
    useButtonShown = Shown(owned->GetChild(1));
    priceLabelShown = Shown(locked->GetChild(0));
    buyButtonShown = Shown(locked->GetChild(1));
    ownedLabel = TextOf(owned->GetChild(0));
    useText = TextOf(owned->GetChild(1)->GetChild(0));
    priceLabel = TextOf(locked->GetChild(0)->GetChild(1));
    buyText = TextOf(locked->GetChild(1)->GetChild(1));
    useButton = owned->GetChild(1);
    buyButton = locked->GetChild(1);
}
