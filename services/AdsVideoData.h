#pragma once

#include <string>

// One promoted game of the cross-promotion catalogue.
struct AdsVideoData {
    int id = 0;
    std::string file_url;       // where the video is downloaded from
    std::string file_path;      // the video's place in the cache, relative to it
    std::string tracking_link;  // click-through; blank means the game's store page
    std::string name;           // shown on the panel; the key of its analytics events
    std::string bundle_id;      // the game's package identifier on the store

    bool operator==(const AdsVideoData&) const = default;
};
