/*
 * Builds the shop's list and carries out selecting, buying and wearing skins. One index ties
 * everything together: skin i of the catalogue is child i of the list and the number i in
 * UnlockedSkins. Clicks arrive through the handlers that WireSlot puts on a slot's buttons; a
 * purchase or a change of worn skin alters Data, rebuilds the whole list, selects the slot again
 * and saves. Data has to exist before ownership or coins are read, because those methods use it
 * unchecked.
 */
#include "shop/ShopManager.h"

#include <algorithm>
#include <string>

#include "core/Wallet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/Toast.h"
#include "services/AdManager.h"
#include "shop/ShopSlot.h"

// The order matters: Generate needs the catalogue for the number of slots and the loaded record
// for ownership and coins, and SelectSlot needs the slots in place. With an empty catalogue the
// selection just ends in a log line.
void ShopManager::Awake() {
    SManager = FindObjectOfType<SkinManager>();
    if (!SManager) Log::Info("shop: the scene has no skin catalogue; the list stays empty");
    Data = GameData::Create(true);
    Data->LoadData();
    Generate();
    SelectSlot(0);
}

// New slots come up unhighlighted and SelectedSlot is left as it was, so the callers here follow
// with SelectSlot to bring the highlight back.
void ShopManager::Generate() {
    ClearSlots();
    if (!ItemsContent) {
        Log::Error("shop: no list container to put the slots in");
    } else {
        for (int index = 0; index < SkinCount(); ++index) AddSlot(index);
    }
    ShowCoinCount();
}

void ShopManager::SelectSlot(int Idx) {
    if (!SlotAt(Idx)) {
        Log::Info("shop: there is no slot " + std::to_string(Idx) + " to select");
        return;
    }
    // The old highlight goes off before the new one comes on. When Idx is already the selected
    // slot both are the same object, and the reverse order would leave it unhighlighted.
    if (Transform* previous = SlotAt(SelectedSlot)) {
        ShopSlot(previous).Highlight(false, NormalSlotColor);
    }
    SelectedSlot = Idx;
    ShopSlot(SlotAt(Idx)).Highlight(true, SelectedSlotColor);
    UpdatePreview(Idx);
}

void ShopManager::UpdatePreview(int Idx) {
    // Cleared ahead of the checks, so a skin without a MainObject leaves the preview empty and not
    // showing the previous skin.
    ClearPreview();
    const SkinManager::Item* skin = SkinAt(Idx);
    if (!skin || !skin->MainObject || !PreviewBody) return;
    Transform* stage = PreviewBody->parent();
    Transform* character = stage ? stage->GetChild(1) : nullptr;
    const SkinManager::SkeletonBinding skeleton =
        SkinManager::ReadSkeleton(character ? character->gameObject() : nullptr);
    SkinManager::Dress(PreviewBody.Get(), *skin, skeleton);
}

void ShopManager::BuySlot(int Idx) {
    const SkinManager::Item* skin = SkinAt(Idx);
    if (!skin) {
        Log::Info("shop: there is no skin " + std::to_string(Idx) + " to buy");
        return;
    }
    if (IsOwned(Idx)) {
        // Owned already: wearing it must not cost the price a second time.
        Data->CurrentSkinIdx = Idx;
        // When a slot's own button led here, this destroys the slot whose click is still being
        // handled. The steps after it must go by the index and look the slot up again.
        Generate();
    } else if (Wallet(*Data).Spend(skin->Price, CoinReason::Skin(Idx))) {
        Data->CurrentSkinIdx = Idx;
        Data->UnlockedSkins.push_back(Idx);
        Generate();
    } else if (NotEnoughCoinMenu) {
        ShowNotEnoughCoins();
    }
    // Reached by owned, bought and refused skins alike; only an index outside the catalogue
    // returns earlier.
    SelectSlot(Idx);
    ShowCoinCount();
    SaveRecord();
}

void ShopManager::ShowNotEnoughCoins() {
    if (auto* toast = NotEnoughCoinMenu->GetComponent<Toast>()) {
        toast->Show();
    } else {
        NotEnoughCoinMenu->SetActive(true);
    }
}

// For a skin not owned this only moves the selection; the worn skin stays the same.
void ShopManager::UseSlot(int Idx) {
    if (IsOwned(Idx)) {
        Data->CurrentSkinIdx = Idx;
        Generate();
    }
    SelectSlot(Idx);
    SaveRecord();
}

void ShopManager::WatchAdToGetCoin() {
    Log::Info("Show Rewarded Video Ads");
    // The video can end after the shop has gone (its scene swapped while it played); then
    // there is nothing to pay.
    const Ref<ShopManager> self(this);
    QelManager::AdManager::showRewardsAds(QelManager::AdManager::kCoinReward, [self] {
        if (self) {
            self->OnWatchAdGetCoinCompleted();
        } else {
            Log::Info("rewarded video completed with no shop open; no coins given");
        }
    });
}

void ShopManager::OnWatchAdGetCoinCompleted() {
    Wallet(*Data).Earn(kCoinsPerRewardedVideo, CoinReason::RewardedVideo());
    ShowCoinCount();
}

void ShopManager::BackHome() {
    SceneManager::LoadScene(0);
}

int ShopManager::SkinCount() const {
    return SManager ? static_cast<int>(SManager->Skins.size()) : 0;
}

// The pointer leads into the catalogue's own list, so use it at once and don't keep it across a
// change to Skins.
const SkinManager::Item* ShopManager::SkinAt(int index) const {
    if (index < 0 || index >= SkinCount()) return nullptr;
    return &SManager->Skins[static_cast<std::size_t>(index)];
}

// With UnlockedSkins holding 2 and 5, skins 0, 2 and 5 are owned and 1 is not; the starting skin
// needs no entry.
bool ShopManager::IsOwned(int index) const {
    const std::vector<int>& unlocked = Data->UnlockedSkins;
    return index == kStartingSkin ||
           std::find(unlocked.begin(), unlocked.end(), index) != unlocked.end();
}

Transform* ShopManager::SlotAt(int index) const {
    return ItemsContent ? ItemsContent->GetChild(index) : nullptr;
}

// The index must be a valid one, since SkinAt's result is dereferenced unchecked; Generate's loop
// ensures that. A slot lacking parts is reported but still filled and wired.
void ShopManager::AddSlot(int index) {
    GameObject* clone = Instantiate(SlotTemplate, ItemsContent.Get());
    if (!clone) return;
    ShopSlot slot(clone->transform());
    if (!slot.IsComplete()) Log::Error("shop: a slot lacks parts of its layout");
    slot.ShowSkin(*SkinAt(index), index == Data->CurrentSkinIdx, IsOwned(index));
    slot.Highlight(false, NormalSlotColor);
    WireSlot(clone->transform(), index);
}

void ShopManager::WireSlot(Transform* slotTransform, int index) {
    const ShopSlot slot(slotTransform);
    const Ref<ShopManager> self(this);
    // A click can outlive the shop by a frame (the scene is swapped at frame end), so every
    // handler checks that the shop is still there.
    if (Button* select = slot.selectButton()) {
        // Clears whatever listeners the clone already has, so one click runs one handler.
        select->onClick.RemoveAllListeners();
        select->onClick.AddListener([self, index] {
            if (self) self->SelectSlot(index);
        });
    }
    if (Button* use = slot.useButton()) {
        use->onClick.RemoveAllListeners();
        use->onClick.AddListener([self, index] {
            if (self) self->UseSlot(index);
        });
    }
    if (Button* buy = slot.buyButton()) {
        buy->onClick.RemoveAllListeners();
        buy->onClick.AddListener([self, index] {
            if (self) self->BuySlot(index);
        });
    }
}

// Removes the last child each time. With none left the index is -1, and the loop ends because
// GetChild gives null for it.
void ShopManager::ClearSlots() {
    if (!ItemsContent) return;
    // Destroy detaches at once, so the list is empty before the new slots go in.
    while (Transform* slot = ItemsContent->GetChild(ItemsContent->childCount() - 1)) {
        Destroy(slot->gameObject());
    }
}

void ShopManager::ClearPreview() {
    if (!PreviewBody) return;
    while (Transform* clone = PreviewBody->GetChild(PreviewBody->childCount() - 1)) {
        Destroy(clone->gameObject());
    }
}

// The counter doesn't follow the balance by itself, so call this after each change of coins.
void ShopManager::ShowCoinCount() {
    if (CoinCounter) CoinCounter->SetText(std::to_string(Wallet(*Data).Balance()));
}

void ShopManager::SaveRecord() {
    Data->SaveData();
}
