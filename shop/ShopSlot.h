#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "shop/SkinManager.h"

class Button;
class GameObject;
class Image;
class Text;
class Transform;

// One slot of the shop's list, read from its children by index:
//
//   the slot itself     an image (the tint) and a button (select the slot)
//   child 0             the thumbnail image
//   child 1             the owned group
//     child 0           a label reading "USED" on the current skin and "USE" on the others,
//                       so an owned skin says so while another slot is selected
//     child 1           the use button, its text on its child 0
//   child 2             the locked group
//     child 0           the price label, its text on its child 1
//     child 1           the buy button, its text on its child 1
//
// A view for the length of one call; it keeps nothing across frames. A part the slot lacks is
// left alone, so a template of the wrong shape shows less but never breaks the shop.
class ShopSlot {
public:
    static constexpr const char* kUsedText = "USED";
    static constexpr const char* kUseText = "USE";

    explicit ShopSlot(Transform* slot);

    // Every part of the layout is there.
    bool IsComplete() const;

    // The thumbnail, the texts and which group shows, for this skin.
    void ShowSkin(const SkinManager::Item& skin, bool isCurrent, bool isUnlocked);
    // A selected slot offers its button (use or buy), any other its label.
    void Highlight(bool selected, const Color& tint);

    Button* selectButton() const { return selectButton_; }
    Button* useButton() const { return useButton_; }
    Button* buyButton() const { return buyButton_; }

private:
    Image* background_ = nullptr;
    Button* selectButton_ = nullptr;
    Image* thumbnail_ = nullptr;
    GameObject* ownedGroup_ = nullptr;
    GameObject* ownedLabel_ = nullptr;
    Text* ownedLabelText_ = nullptr;
    GameObject* useButtonObject_ = nullptr;
    Button* useButton_ = nullptr;
    Text* useButtonText_ = nullptr;
    GameObject* lockedGroup_ = nullptr;
    GameObject* priceLabel_ = nullptr;
    Text* priceLabelText_ = nullptr;
    GameObject* buyButtonObject_ = nullptr;
    Button* buyButton_ = nullptr;
    Text* buyButtonText_ = nullptr;
};
