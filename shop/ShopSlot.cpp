/*
 * Finds the parts of a shop slot by their position in its hierarchy and shows a skin's state on
 * them. The constructor looks the parts up once; ShowSkin then fills the texts and picks the owned
 * or the locked group, while Highlight switches between label and button inside both groups. The
 * two switch different objects, so either may run first. The order of children in the slot's
 * layout must match the paths used here.
 */
#include "shop/ShopSlot.h"

#include <initializer_list>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/ShowOnScreen.h"

namespace {

// The descendant reached by following child indices, or nullptr where one is missing.
Transform* ChildAt(Transform* from, std::initializer_list<int> path) {
    // An empty path gives the starting object itself.
    for (int index : path) {
        if (!from) return nullptr;
        from = from->GetChild(index);
    }
    return from;
}

GameObject* ObjectAt(Transform* from, std::initializer_list<int> path) {
    Transform* found = ChildAt(from, path);
    return found ? found->gameObject() : nullptr;
}

template <class T>
T* ComponentAt(Transform* from, std::initializer_list<int> path) {
    GameObject* found = ObjectAt(from, path);
    return found ? found->GetComponent<T>() : nullptr;
}

}  // namespace

// Path {2, 1, 1} means child 2 of the slot, then its child 1, then that one's child 1.
ShopSlot::ShopSlot(Transform* slot)
    : background_(ComponentAt<Image>(slot, {})),
      selectButton_(ComponentAt<Button>(slot, {})),
      thumbnail_(ComponentAt<Image>(slot, {0})),
      ownedGroup_(ObjectAt(slot, {1})),
      ownedLabel_(ObjectAt(slot, {1, 0})),
      ownedLabelText_(ComponentAt<Text>(slot, {1, 0})),
      useButtonObject_(ObjectAt(slot, {1, 1})),
      useButton_(ComponentAt<Button>(slot, {1, 1})),
      useButtonText_(ComponentAt<Text>(slot, {1, 1, 0})),
      lockedGroup_(ObjectAt(slot, {2})),
      priceLabel_(ObjectAt(slot, {2, 0})),
      priceLabelText_(ComponentAt<Text>(slot, {2, 0, 1})),
      buyButtonObject_(ObjectAt(slot, {2, 1})),
      buyButton_(ComponentAt<Button>(slot, {2, 1})),
      buyButtonText_(ComponentAt<Text>(slot, {2, 1, 1})) {}

// The plain objects left out here are covered by others: ownedLabelText_ can't be found without
// ownedLabel_, nor priceLabelText_ without its parent priceLabel_.
bool ShopSlot::IsComplete() const {
    return background_ && selectButton_ && thumbnail_ && ownedGroup_ && ownedLabelText_ &&
           useButton_ && useButtonText_ && lockedGroup_ && priceLabelText_ && buyButton_ &&
           buyButtonText_;
}

void ShopSlot::ShowSkin(const SkinManager::Item& skin, bool isCurrent, bool isUnlocked) {
    if (thumbnail_) thumbnail_->SetSprite(skin.Thumbnail);
    ShowOnLabel(ownedLabelText_, isCurrent ? kUsedText : kUseText);
    ShowOnLabel(useButtonText_, isCurrent ? kUsedText : kUseText);
    const std::string price = std::to_string(skin.Price);
    ShowOnLabel(priceLabelText_, price);
    ShowOnLabel(buyButtonText_, price);
    SetShown(ownedGroup_, isUnlocked);
    SetShown(lockedGroup_, !isUnlocked);
}

// Both groups are switched without asking which is visible, so a selected slot offers its use
// button if owned and its buy button if locked.
void ShopSlot::Highlight(bool selected, const Color& tint) {
    if (background_) background_->SetColor(tint);
    SetShown(ownedLabel_, !selected);
    SetShown(useButtonObject_, selected);
    SetShown(priceLabel_, !selected);
    SetShown(buyButtonObject_, selected);
}
