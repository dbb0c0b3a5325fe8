#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"

// Per-object overrides of a material's properties, so one object can be tinted without
// touching the material every other object shares. A renderer keeps a copy of the block it is
// given; changing the block afterwards changes nothing until it is given back.
class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, const Color& color);
    // The colour set under name, or black when there is none.
    Color GetColor(std::string_view name) const;
    bool HasColor(std::string_view name) const;
    bool isEmpty() const { return colors_.empty(); }
    void Clear() { colors_.clear(); }

private:
    std::map<std::string, Color, std::less<>> colors_;
};
