/*
 * Looks up a graphic's rectangle and canvas afresh at each call, and adds a missing rectangle on
 * waking.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

void Graphic::Awake() {
    RectTransform::Require(*gameObject());
}
