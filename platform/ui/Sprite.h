#pragma once

#include <memory>
#include <string>

#include "platform/engine/Color.h"
#include "platform/ui/Texture2D.h"

// A picture an Image shows, by name, with its size in pixels. Images share sprites through
// std::shared_ptr<const Sprite>, so one loaded picture serves every slot that shows it.
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    // The picture's own colours where it is drawn from them (a skin's outfit and body); clear
    // leaves the choice to the picture.
    Color primary = Color::clear();
    Color secondary = Color::clear();
    // Pixels made at run time; when set they are what is shown, and the name only names them.
    std::shared_ptr<Texture2D> texture = nullptr;
};
