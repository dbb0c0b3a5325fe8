/*
 * Stores colours by name, overwriting on a repeated set, with lookups that never insert an entry.
 */
#include "platform/render/MaterialPropertyBlock.h"

void MaterialPropertyBlock::SetColor(std::string_view name, const Color& color) {
    auto found = colors_.find(name);
    if (found != colors_.end()) {
        found->second = color;
    } else {
        // A string is built only for a new name; the map searches by view.
        colors_.emplace(std::string(name), color);
    }
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const {
    auto found = colors_.find(name);
    return found != colors_.end() ? found->second : Color::black();
}

bool MaterialPropertyBlock::HasColor(std::string_view name) const {
    return colors_.find(name) != colors_.end();
}
