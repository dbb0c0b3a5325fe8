#include "presentation/InterfaceBuilder.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {
const Vector2 kCentre(0.5f, 0.5f);
}  // namespace

Transform* BuildCanvas(const std::string& name) {
    GameObject* canvas = GameObject::Create(name);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    return RectTransform::Require(*canvas)->transform();
}

RectTransform* MakeElement(const std::string& name, Transform* parent, const Placement& place) {
    GameObject* object = GameObject::Create(name, parent);
    RectTransform* rect = RectTransform::Require(*object);
    rect->SetAnchors(place.anchor, place.anchor);
    rect->SetPivot(place.pivot);
    rect->SetSizeDelta(place.size);
    rect->SetAnchoredPosition(place.position);
    return rect;
}

RectTransform* MakeStretched(const std::string& name, Transform* parent) {
    RectTransform* rect = MakeElement(name, parent, {kCentre, kCentre, {0, 0}, {0, 0}});
    rect->SetAnchors(Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f));
    return rect;
}

Image* MakeImage(const std::string& name, Transform* parent, const Placement& place,
                 const Color& color) {
    Image* image = MakeElement(name, parent, place)->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Text* AddLabel(GameObject* object, const std::string& text, int fontSize, const Color& color,
               TextAnchor alignment) {
    Text* label = object->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    return label;
}

Text* MakeText(const std::string& name, Transform* parent, const Placement& place,
               const std::string& text, int fontSize, const Color& color, TextAnchor alignment) {
    return AddLabel(MakeElement(name, parent, place)->gameObject(), text, fontSize, color,
                    alignment);
}

Text* MakeCaption(const std::string& name, Transform* parent, const std::string& text, int fontSize,
                  const Color& color) {
    return AddLabel(MakeStretched(name, parent)->gameObject(), text, fontSize, color);
}

Button* MakeButton(const std::string& name, Transform* parent, const Placement& place,
                   const Color& color) {
    Image* face = MakeImage(name, parent, place, color);
    return face->gameObject()->AddComponent<Button>();
}

Button* MakeLabelledButton(const std::string& name, Transform* parent, const Placement& place,
                           const Color& color, const std::string& caption, int fontSize,
                           const Color& captionColor) {
    Button* button = MakeButton(name, parent, place, color);
    MakeCaption("Text", button->transform(), caption, fontSize, captionColor);
    return button;
}
