/*
 * Keeps paintings in one map shared by the whole program, unguarded by a lock.
 */
#include "platform/ui/SpriteRegistry.h"

#include <map>
#include <utility>

namespace {

std::map<std::string, SpriteRegistry::Painting, std::less<>>& Paintings() {
    // Built on first use, so registering during static initialisation works too.
    static std::map<std::string, SpriteRegistry::Painting, std::less<>> paintings;
    return paintings;
}

}  // namespace

void SpriteRegistry::Register(const std::string& name, Painting painting) {
    if (!painting) {
        Paintings().erase(name);
        return;
    }
    Paintings()[name] = std::move(painting);
}

const SpriteRegistry::Painting* SpriteRegistry::Find(std::string_view name) {
    // The transparent std::less<> lets a string_view search without building a string.
    const auto found = Paintings().find(name);
    return found == Paintings().end() ? nullptr : &found->second;
}
