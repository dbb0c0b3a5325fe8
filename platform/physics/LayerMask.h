#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The game's 32 layers by name, and masks of them. Layer 0 is "Default"; game content names
// the others (LayerMask::SetLayerName(8, "Roads")) before its scenes use them. A mask has bit
// n set for layer n.
class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    // The layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    // The layer's name; empty for an unnamed layer or one outside 0..31.
    static std::string LayerToName(int layer);
    // The mask of the named layers. An unknown name adds nothing and is logged.
    static int GetMask(std::initializer_list<std::string_view> names);
    // Names a layer; an empty name clears it. Refused with a log line for a layer outside
    // 0..31, for layer 0, and for a name another layer has.
    static bool SetLayerName(int layer, std::string_view name);
    // Whether the mask includes the layer; a layer outside 0..31 is in no mask.
    static bool Contains(int mask, int layer);

    int value = 0;
};
