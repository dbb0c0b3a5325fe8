/*
 * The two environment settings win without a check that the file exists; only the upward search
 * tests for it, and the built-in folder is returned untested as well.
 */
#include "platform/storage/ContentFolder.h"

#include <cstdlib>

std::filesystem::path ContentPath(const std::filesystem::path& relative) {
    if (const char* content = std::getenv("TAVORO_CONTENT_DIR")) return content / relative;
    if (const char* source = std::getenv("TAVORO_SOURCE_DIR")) {
        return std::filesystem::path(source) / "content" / relative;
    }
    std::error_code error;
    for (auto dir = std::filesystem::current_path(error); !dir.empty(); dir = dir.parent_path()) {
        const auto candidate = dir / "content" / relative;
        if (std::filesystem::exists(candidate, error)) return candidate;
        // The parent of the root is the root itself, so the loop would not end without this.
        if (dir == dir.root_path()) break;
    }
    return std::filesystem::path(TAVORO_BUILT_CONTENT_DIR) / relative;
}
