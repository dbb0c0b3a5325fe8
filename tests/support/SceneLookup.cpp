/*
 * Answers a test's questions about the running world by searching the transform tree for a name
 * and reading what the object found there holds. Each lookup starts with FindAnywhere, while the
 * record functions load a GameData of their own on each call.
 */
#include "tests/support/SceneLookup.h"

#include <gtest/gtest.h>

#include "core/GameData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// A parent is tested before its children and the roots in turn, so with duplicate names the first
// match in that order wins.
Transform* FindAnywhere(std::string_view name, Transform* under) {
    if (!under) {
        for (Transform* root : World::Current().Roots()) {
            if (Transform* found = FindAnywhere(name, root)) return found;
        }
        return nullptr;
    }
    if (under->gameObject()->name() == name) return under;
    for (int i = 0; i < under->childCount(); ++i) {
        if (Transform* found = FindAnywhere(name, under->GetChild(i))) return found;
    }
    return nullptr;
}

bool Shown(std::string_view name) {
    Transform* t = FindAnywhere(name);
    return t && t->gameObject()->activeInHierarchy();
}

Vector2 ScreenCentreOf(std::string_view name) {
    Transform* t = FindAnywhere(name);
    EXPECT_NE(t, nullptr) << name;
    // EXPECT_NE records the failure but lets the function run on, so null still has to be caught
    // here.
    if (!t) return Vector2::zero();
    return t->gameObject()->GetComponent<RectTransform>()->ScreenRect().center();
}

std::string TextUnder(std::string_view panel, std::string_view label) {
    Transform* root = FindAnywhere(panel);
    // Without the check on root, a missing panel would pass null and search the whole scene.
    Transform* t = root ? FindAnywhere(label, root) : nullptr;
    Text* text = t ? t->gameObject()->GetComponent<Text>() : nullptr;
    return text ? text->text() : "<no " + std::string(label) + ">";
}

void StoreRecord(const std::function<void(GameData&)>& edit) {
    auto record = GameData::Create(false);
    record->LoadData();
    edit(*record);
    ASSERT_TRUE(record->SaveData());
}

GameData StoredRecord() {
    auto record = GameData::Create(false);
    record->LoadData();
    return *record;
}
