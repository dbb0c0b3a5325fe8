/*
 * Every setter skips an empty reference, and the list form goes through the single one, so a
 * missing label does not stop the rest.
 */
#include "presentation/ShowOnScreen.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

void ShowOnLabel(const Ref<Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void ShowOnLabels(const std::vector<Ref<Text>>& labels, const std::string& text) {
    for (const Ref<Text>& label : labels) ShowOnLabel(label, text);
}

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
