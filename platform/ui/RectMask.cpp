/*
 * Walks from an element up through its parents, narrowing one screen rectangle by each live mask.
 */
#include "platform/ui/RectMask.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

std::optional<Rect> RectMask::ClipFor(const Transform* element) {
    std::optional<Rect> clip;
    for (const Transform* t = element; t; t = t->parent()) {
        const GameObject* object = t->gameObject();
        const RectMask* mask = object->GetComponent<RectMask>();
        if (!mask || !mask->isActiveAndEnabled()) continue;
        const RectTransform* rect = object->GetComponent<RectTransform>();
        if (!rect) continue;
        const Rect area = rect->ScreenRect();
        // Masks spanning x 0 to 100 and 60 to 160 leave 60 to 100. Without overlap the result is
        // an empty rectangle, which contains no point, and not nullopt.
        clip = clip ? clip->Intersection(area) : area;
    }
    return clip;
}
