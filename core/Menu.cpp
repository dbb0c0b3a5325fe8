/*
 * Ties the backdrop's life to the panel being enabled; darkBG remembers the copy so that OnDisable
 * can destroy it.
 */
#include "core/Menu.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

void Menu::OnEnable() {
    // Enabling twice must not leave two backdrops.
    RemoveBackdrop();
    if (!DarkBG) return;
    GameObject* backdrop = Instantiate(DarkBG, transform()->parent());
    if (!backdrop) return;
    darkBG = backdrop;
    backdrop->transform()->SetSiblingIndex(transform()->GetSiblingIndex());
}

void Menu::OnDisable() {
    RemoveBackdrop();
}

void Menu::RemoveBackdrop() {
    if (darkBG) Destroy(darkBG.Get());
    darkBG = nullptr;
}
