#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Vector2.h"

class GameData;
class Transform;

// Looking at a running scene as a player sees it, by the names of its objects.

// Any object by name, shown or hidden, searched from the scene roots (or below under).
Transform* FindAnywhere(std::string_view name, Transform* under = nullptr);
// The object exists and is active in the hierarchy.
bool Shown(std::string_view name);
// The middle of an interface element on screen, in pixels.
Vector2 ScreenCentreOf(std::string_view name);
// The text of the label named label below the object named panel.
std::string TextUnder(std::string_view panel, std::string_view label);

// Edits the stored save record, as an earlier session would have left it.
void StoreRecord(const std::function<void(GameData&)>& edit);
// A fresh record loaded from the store, as the next scene would see it.
GameData StoredRecord();
