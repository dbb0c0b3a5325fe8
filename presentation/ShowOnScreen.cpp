/*
 * Pushes text or visibility to scene objects, skipping a reference that is empty instead of
 * failing on it.
 */
#include "presentation/ShowOnScreen.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

void ShowOnLabels(const std::vector<Ref<Text>>& labels, const std::string& text) {
    for (const Ref<Text>& label : labels) {
        if (label) label->SetText(text);
    }
}

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
