#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/ContentReader.h"
#include "services/AdsVideoData.h"

// The cross-promotion catalogue. Update and firstTime belong to the document's format; the
// game reads neither.
struct AdsJsonData {
    std::string Update = "no";
    std::string firstTime = "yes";
    std::vector<AdsVideoData> promote_assets;

    // Most entries a catalogue may list; a longer one is refused whole.
    static constexpr std::size_t kMaxEntries = 64;

    bool operator==(const AdsJsonData&) const = default;
};

// Reads a catalogue text: one JSON object whose members are named like the fields. A member
// that is absent keeps the field's default and members of other names are ignored; a text that
// is no JSON object, or a member of the wrong kind, refuses the whole text.
ContentResult<AdsJsonData> ReadAdsJsonData(std::string_view text, const std::string& name);
