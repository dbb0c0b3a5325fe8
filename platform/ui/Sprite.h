#pragma once

#include <string>

// A picture an Image shows, by name, with its size in pixels. Images share sprites through
// std::shared_ptr<const Sprite>, so one loaded picture serves every slot that shows it.
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
};
