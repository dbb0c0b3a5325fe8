#pragma once

#include <string>
#include <vector>

#include "platform/engine/Color.h"

// One promoted game of the cross-promotion catalogue.
struct AdsVideoData {
    static constexpr std::size_t kMaxColors = 4;

    int id = 0;
    std::string file_url;       // where the video is downloaded from
    std::string file_path;      // the video's place in the cache, relative to it
    std::string tracking_link;  // click-through; blank means the game's store page
    std::string name;           // shown on the panel; the key of its analytics events
    std::string bundle_id;      // the game's package identifier on the store
    // The game's own colours, main first, for the still the panel shows where no clip plays;
    // empty for colours picked from the name.
    std::vector<Color> colors = {};

    bool operator==(const AdsVideoData&) const = default;
};
