#pragma once

#include <vector>

class GameObject;
class Template;

// Puts a clone of replacement where each placeholder of a level stood, under the same parent
// with the placeholder's world position and rotation, and removes the placeholder.
void ReplacePlaceholders(const std::vector<GameObject*>& placeholders, const Template& replacement);
