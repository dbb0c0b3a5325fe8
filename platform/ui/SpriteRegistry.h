#pragma once

#include <functional>
#include <string>
#include <string_view>

class SpritePainter;

// Sprites painted by code above the engine (a game's card picture), by name. The window paints
// a registered sprite with its painting at the size it draws it; names are matched exactly.
class SpriteRegistry {
public:
    using Painting = std::function<void(SpritePainter&)>;

    // Registers name, replacing what it painted before. An empty painting removes the name.
    static void Register(const std::string& name, Painting painting);
    // The painting registered under exactly this name, or nullptr.
    static const Painting* Find(std::string_view name);
};
