/*
 * Builds interface objects in layers: a button is an image with a component added and an image is
 * an element with one added, so both share MakeElement's placement.
 */
#include "tests/support/UiBuilder.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasScaler.h"

namespace UiBuilder {

Canvas* MakeCanvas(const std::string& name) {
    GameObject* object = GameObject::Create(name);
    Canvas* canvas = object->AddComponent<Canvas>();
    object->AddComponent<CanvasScaler>();
    return canvas;
}

RectTransform* MakeElement(const std::string& name, Transform* parent, const Rect& area) {
    GameObject* object = GameObject::Create(name, parent);
    RectTransform* rect = object->AddComponent<RectTransform>();
    // With both anchors at one point the size delta is the full size, and with the pivot at the
    // lower-left corner the anchored position is simply area.min().
    rect->SetAnchors(Vector2::zero(), Vector2::zero());
    rect->SetPivot(Vector2::zero());
    rect->SetSizeDelta(area.size());
    rect->SetAnchoredPosition(area.min());
    return rect;
}

Image* MakeImage(const std::string& name, Transform* parent, const Rect& area) {
    return MakeElement(name, parent, area)->gameObject()->AddComponent<Image>();
}

Button* MakeButton(const std::string& name, Transform* parent, const Rect& area, int& clicks) {
    Button* button = MakeImage(name, parent, area)->gameObject()->AddComponent<Button>();
    // The listener keeps a reference, so the counter must outlive the button's last click.
    button->onClick.AddListener([&clicks] { ++clicks; });
    return button;
}

}  // namespace UiBuilder
