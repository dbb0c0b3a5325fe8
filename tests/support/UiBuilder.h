#pragma once

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"

class Transform;

// Small interface scenes for the tests. On the default 360 x 720 screen a canvas with the
// default scaler has scale 1, so canvas units are pixels there.
namespace UiBuilder {

Canvas* MakeCanvas(const std::string& name = "Canvas");

// An element anchored at its parent's lower-left corner covering area, in the parent's units.
RectTransform* MakeElement(const std::string& name, Transform* parent, const Rect& area);

Image* MakeImage(const std::string& name, Transform* parent, const Rect& area);

// An image with a button that counts its clicks into clicks.
Button* MakeButton(const std::string& name, Transform* parent, const Rect& area, int& clicks);

}  // namespace UiBuilder
