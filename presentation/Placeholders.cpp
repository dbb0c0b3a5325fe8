/*
 * Swaps each placeholder for a clone of one template, copying the position and rotation before the
 * placeholder goes.
 */
#include "presentation/Placeholders.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"

void ReplacePlaceholders(const std::vector<GameObject*>& placeholders,
                         const Template& replacement) {
    for (GameObject* placeholder : placeholders) {
        Transform* spot = placeholder->transform();
        // Without a clone the placeholder still goes, leaving its spot empty.
        if (GameObject* clone = Instantiate(replacement, spot->parent())) {
            clone->transform()->SetPosition(spot->position());
            clone->transform()->SetRotation(spot->rotation());
        }
        Destroy(placeholder);
    }
}
