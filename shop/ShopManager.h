#pragma once

#include <memory>

#include "core/GameData.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "shop/SkinManager.h"

class GameObject;
class Text;
class Transform;

// The shop screen: one slot per skin of the scene's catalogue, a preview of the selected skin,
// buying skins with coins, choosing an owned one as the skin the games use, and coins for a
// rewarded video. Every change of the save record is saved at once.
class ShopManager : public Component {
public:
    static constexpr int kCoinsPerRewardedVideo = 100;
    // Every player wears this skin from the first start without buying it, so it is theirs: the
    // shop shows it owned and lets them wear it again after trying others.
    static constexpr int kStartingSkin = 0;

    // One slot, laid out as ShopSlot reads it.
    Template SlotTemplate;
    // Shown when a purchase lacks coins; the panel closes itself.
    Ref<GameObject> NotEnoughCoinMenu;
    Ref<Text> CoinCounter;
    Color SelectedSlotColor = Color(1.0f, 0.85f, 0.3f, 1.0f);
    Color NormalSlotColor = Color::white();
    // The slots are its children, slot i at child i.
    Ref<Transform> ItemsContent;
    // Where the selected skin is cloned; its parent's child 1 is the preview character, whose
    // skeleton the clones are bound to.
    Ref<Transform> PreviewBody;
    // The save record this screen created.
    std::shared_ptr<GameData> Data;

    // On creation: finds the catalogue, creates and loads the save record, builds the list and
    // selects slot 0.
    void Awake() override;

    void Generate();
    void SelectSlot(int Idx);
    void UpdatePreview(int Idx);
    void BuySlot(int Idx);
    void UseSlot(int Idx);
    void WatchAdToGetCoin();
    void OnWatchAdGetCoinCompleted();
    void BackHome();

    int SelectedSlotIndex() const { return SelectedSlot; }

private:
    int SkinCount() const;
    const SkinManager::Item* SkinAt(int index) const;
    // Unlocked, or the starting skin.
    bool IsOwned(int index) const;
    Transform* SlotAt(int index) const;
    void AddSlot(int index);
    void WireSlot(Transform* slot, int index);
    void ClearSlots();
    void ClearPreview();
    void ShowCoinCount();
    // NotEnoughCoinMenu says so for a moment; a panel that is no Toast just opens.
    void ShowNotEnoughCoins();
    void SaveRecord();

    Ref<SkinManager> SManager;
    int SelectedSlot = 0;
};
