#pragma once

#include <memory>
#include <string>

#include "platform/engine/Color.h"
#include "platform/ui/Texture2D.h"

// What a painted figure (a skin's thumbnail) wears on its head, as a palette's variant.
enum class Headwear : int { None = 0, Peci, Caping, IkatKepala, Topi, Baret, Blangkon, Kerudung };

// The colours and the variant a picture drawn from data is painted in (a skin's thumbnail: its
// shirt, skin, trousers and headwear, the variant naming the headwear). Clear colours and
// variant 0 leave the choice to the picture.
struct SpritePalette {
    Color primary = Color::clear();
    Color secondary = Color::clear();
    Color tertiary = Color::clear();
    Color accent = Color::clear();
    int variant = 0;

    bool operator==(const SpritePalette&) const = default;
};

// A picture an Image shows, by name, with its size in pixels. Images share sprites through
// std::shared_ptr<const Sprite>, so one loaded picture serves every slot that shows it.
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    SpritePalette palette = {};
    // Pixels made at run time; when set they are what is shown, and the name only names them.
    std::shared_ptr<Texture2D> texture = nullptr;
};
