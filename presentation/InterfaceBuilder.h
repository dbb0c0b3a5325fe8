#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Text.h"

class Button;
class GameObject;
class Image;
class RectTransform;
class Transform;

// Where an element stands: one anchor point in its parent, its pivot, the pivot's offset from
// the anchor and its size, all in canvas units.
struct Placement {
    Vector2 anchor;
    Vector2 pivot;
    Vector2 position;
    Vector2 size;
};

// A root canvas with its scaler, laid out on the reference resolution.
Transform* BuildCanvas(const std::string& name = "Canvas");
RectTransform* MakeElement(const std::string& name, Transform* parent, const Placement& place);
// Covers the whole of its parent.
RectTransform* MakeStretched(const std::string& name, Transform* parent);
Image* MakeImage(const std::string& name, Transform* parent, const Placement& place,
                 const Color& color);
// Labels never take the press: they sit on buttons and slots, which must get it.
Text* AddLabel(GameObject* object, const std::string& text, int fontSize, const Color& color,
               TextAnchor alignment = TextAnchor::MiddleCenter);
Text* MakeText(const std::string& name, Transform* parent, const Placement& place,
               const std::string& text, int fontSize, const Color& color,
               TextAnchor alignment = TextAnchor::MiddleCenter);
// A label stretched over its parent.
Text* MakeCaption(const std::string& name, Transform* parent, const std::string& text, int fontSize,
                  const Color& color);
// A coloured face that takes the press.
Button* MakeButton(const std::string& name, Transform* parent, const Placement& place,
                   const Color& color);
// A button with its caption.
Button* MakeLabelledButton(const std::string& name, Transform* parent, const Placement& place,
                           const Color& color, const std::string& caption, int fontSize,
                           const Color& captionColor = Color::white());
