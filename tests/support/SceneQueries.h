#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Vector2.h"

class GameData;
class Transform;

// What a whole-scene test looks up the way a player sees it: objects by name, shown or
// hidden, where an element stands on screen and what a label says; and the save record as
// stored.
namespace SceneQueries {

// Any object by name, shown or hidden, searched depth first from the scene roots, or under the
// given object.
Transform* FindAnywhere(std::string_view name, Transform* under = nullptr);
bool Shown(std::string_view name);
// The middle of an interface element on screen, in pixels; a missing element fails the test.
Vector2 ScreenCentreOf(std::string_view name);
// The text of the label found under the named panel.
std::string TextUnder(std::string_view panel, std::string_view label);

// Edits the stored save record, as an earlier session would have left it.
void StoreRecord(const std::function<void(GameData&)>& edit);
// A fresh record loaded from the store, as the next scene would see it.
GameData StoredRecord();

}  // namespace SceneQueries
