#pragma once

#include <string>
#include <vector>

#include "platform/engine/Ref.h"

class GameObject;
class Text;

// Shows the text on a label the scene may have left out.
void ShowOnLabel(const Ref<Text>& label, const std::string& text);
// Shows the same text on every label of a list, as the games keep one number on several panels.
void ShowOnLabels(const std::vector<Ref<Text>>& labels, const std::string& text);
// Shows or hides a panel the scene may have left out.
void SetShown(const Ref<GameObject>& object, bool shown);
