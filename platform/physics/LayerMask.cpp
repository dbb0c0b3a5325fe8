/*
 * Keeps one table of layer names for the whole program and turns names into layer numbers and bit
 * masks. SetLayerName is the only writer and keeps non-empty names unique, so a lookup has at most
 * one answer; names must be set before GetMask is asked for them.
 */
#include "platform/physics/LayerMask.h"

#include <array>

#include "platform/engine/Log.h"

namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> initial;
        initial[0] = "Default";
        return initial;
    }();
    return names;
}

bool InRange(int layer) {
    return layer >= 0 && layer < LayerMask::kLayerCount;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (names[static_cast<std::size_t>(layer)] == name) return layer;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return InRange(layer) ? Names()[static_cast<std::size_t>(layer)] : std::string();
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Error("there is no layer named '" + std::string(name) + "'");
            continue;
        }
        // With "Roads" on layer 8, "Default" and "Roads" give 1 | 256 = 257. Layer 31 sets the
        // sign bit, so a valid mask can be negative.
        mask |= 1 << layer;
    }
    return mask;
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
    if (!InRange(layer) || layer == 0) {
        Log::Error("layer " + std::to_string(layer) + " cannot be named");
        return false;
    }
    const int holder = NameToLayer(name);
    // An empty name finds no holder, so many layers can be unnamed, and a layer may be given its
    // own name again.
    if (holder >= 0 && holder != layer) {
        Log::Error("the layer name '" + std::string(name) + "' is taken by layer " +
                   std::to_string(holder));
        return false;
    }
    Names()[static_cast<std::size_t>(layer)] = std::string(name);
    return true;
}

bool LayerMask::Contains(int mask, int layer) {
    // The range is checked first because shifting by a negative count or by 32 or more is
    // undefined.
    return InRange(layer) && (mask & (1 << layer)) != 0;
}
