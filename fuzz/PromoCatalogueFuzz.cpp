// A cross-promotion catalogue from a server is either read whole or refused with its problems,
// and no entry's file path leads out of the clip cache: whatever ContainedPath accepts is the
// cache folder and plain names below it. Nothing in it may crash the reader, and no text of it
// reaches the log with a control character in it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/storage/ContainedPath.h"
#include "services/AdsJsonData.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

bool HasControlCharacter(std::string_view text) {
    for (const unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) return true;
    }
    return false;
}

// Every step below the root is a plain name: no "..", ".", root or empty step.
void RequireInside(const std::filesystem::path& root, const std::filesystem::path& path) {
    const std::filesystem::path relative = path.lexically_relative(root);
    Require(!relative.empty() && relative.is_relative());
    for (const std::filesystem::path& step : relative) {
        Require(step != ".." && step != "." && !step.empty());
    }
    Require((root / relative).lexically_normal() == path.lexically_normal());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // No such folder exists, so no step of it is a link and only the names decide.
    static const std::filesystem::path root = "/nonexistent-tavoro-fuzz/promo-videos";
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ContentResult<AdsJsonData> read = ReadAdsJsonData(text, "fuzzed catalogue");
    Require(read.value.has_value() == read.problems.empty());
    if (!read.value) return 0;
    Require(read.value->promote_assets.size() <= AdsJsonData::kMaxEntries);
    for (const AdsVideoData& entry : read.value->promote_assets) {
        if (const auto path = ContainedPath(root, entry.file_path)) RequireInside(root, *path);
        for (const std::string* outside : {&entry.file_path, &entry.name, &entry.file_url}) {
            Require(!HasControlCharacter(Log::Escaped(*outside)));
        }
    }
    return 0;
}
