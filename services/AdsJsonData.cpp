/*
 * Turns the promotion catalogue's JSON text into AdsJsonData: the shared content reader calls
 * ReadCatalogue on the root, which has ReadEntry read each promoted game.
 */
#include "services/AdsJsonData.h"

#include <climits>

namespace {

constexpr std::size_t kMaxTextBytes = 2048;

// The fallback covers only an absent member; one that is present but empty is read as an empty
// text.
std::string TextOr(const ContentNode& node, std::string fallback) {
    if (!node.Present()) return fallback;
    return node.Text(0, kMaxTextBytes);
}

AdsVideoData ReadEntry(const ContentNode& node) {
    AdsVideoData entry;
    if (!node.RequireObject()) return entry;
    // Without an id the entry keeps 0, which a lookup for id 0 will match.
    if (node.Has("id")) entry.id = node["id"].Integer(INT_MIN, INT_MAX);
    entry.file_url = TextOr(node["file_url"], "");
    entry.file_path = TextOr(node["file_path"], "");
    entry.tracking_link = TextOr(node["tracking_link"], "");
    entry.name = TextOr(node["name"], "");
    entry.bundle_id = TextOr(node["bundle_id"], "");
    entry.colors = node["colors"].OptionalList<Color>(
        AdsVideoData::kMaxColors, [](const ContentNode& color) { return color.HexColor(); });
    return entry;
}

AdsJsonData ReadCatalogue(const ContentNode& root) {
    AdsJsonData data;
    if (!root.RequireObject()) return data;
    // Each field is its own fallback, so defaults live only in the struct: without "Update" the
    // value stays "no".
    data.Update = TextOr(root["Update"], data.Update);
    data.firstTime = TextOr(root["firstTime"], data.firstTime);
    data.promote_assets =
        root["promote_assets"].OptionalList<AdsVideoData>(AdsJsonData::kMaxEntries, ReadEntry);
    return data;
}

}  // namespace

ContentResult<AdsJsonData> ReadAdsJsonData(std::string_view text, const std::string& name) {
    return ReadKeptContentText<AdsJsonData>(text, name, "promotion catalogue", ReadCatalogue);
}
