// A skin catalogue's text is either read whole, every skin inside the shop's ranges, or
// refused with its problems; nothing in it may crash the reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "shop/SkinCatalogue.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

bool IsColour(const Color& c) {
    for (const float channel : {c.r, c.g, c.b, c.a}) {
        if (!(channel >= 0.0f && channel <= 1.0f)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    const auto skins = ParseSkinDefinitions(text, problems);
    Require(skins.has_value() == problems.empty());
    if (!skins) return 0;
    Require(skins->size() <= 200);
    for (const SkinDefinition& skin : *skins) {
        Require(!skin.name.empty() && skin.name.size() <= 32);
        Require(skin.price >= 0);
        Require(!skin.thumbnail.empty() && skin.thumbnail.size() <= 128);
        Require(IsColour(skin.outfitColor) && IsColour(skin.bodyColor));
    }
    return 0;
}
