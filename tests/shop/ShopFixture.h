#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameData.h"
#include "platform/fakes/FakeAds.h"
#include "shop/ShopManager.h"
#include "shop/SkinManager.h"
#include "tests/support/Harness.h"

class GameObject;
class Text;
class Transform;

// The shop scene as the game builds it, with the test ads installed and a save record chosen
// by the test. Scene 0 is an empty stand-in for the start-up scene, scene 1 the shop.
class ShopFixture : public ::testing::Test {
protected:
    ShopFixture();
    ~ShopFixture() override;

    // What the store holds before the shop opens.
    void SeedRecord(int coins, std::vector<int> unlocked = {}, int current = 0);
    // Loads the shop and lets one frame lay it out.
    void OpenShop();

    ShopManager& Shop() const;
    SkinManager& Catalogue() const;
    int Price(int skin) const;
    int SlotCount() const;
    Transform* Slot(int index) const;
    GameObject* NotEnoughCoinMenu() const;
    std::string CoinCounterText() const;
    // The record as the store holds it now.
    GameData Stored() const;

    // A press and release on the middle of an interface element, as a player taps it.
    void Tap(Transform* element);
    void Tap(const std::string& objectName);

    Harness h;
    FakeAds ads;
};

// The parts of one slot by child index, as the player sees them.
struct SlotView {
    explicit SlotView(Transform* slot);

    bool ownedShown = false;
    bool lockedShown = false;
    bool ownedLabelShown = false;
    bool useButtonShown = false;
    bool priceLabelShown = false;
    bool buyButtonShown = false;
    std::string ownedLabel;
    std::string useText;
    std::string priceLabel;
    std::string buyText;
    Transform* useButton = nullptr;
    Transform* buyButton = nullptr;
};
