/*
 * Walks a relative name one step at a time from the root, checking the spelling of a step before
 * joining it and the disk after, and gives up at the first refusal.
 */
#include "platform/storage/ContainedPath.h"

#include <system_error>

namespace {

constexpr std::size_t kMaxLength = 240;

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '.' || c == '-' || c == '_';
}

bool IsPlainName(std::string_view step) {
    if (step.empty() || step == "." || step == "..") return false;
    for (const char c : step) {
        if (!IsNameCharacter(c)) return false;
    }
    return true;
}

// Looks at the link itself, not its target. A path that does not exist is no link, so names of
// files still to be created pass.
bool IsLink(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_symlink(std::filesystem::symlink_status(path, error));
}

}  // namespace

std::optional<std::filesystem::path> ContainedPath(const std::filesystem::path& root,
                                                   std::string_view relative) {
    if (relative.empty() || relative.size() > kMaxLength || IsLink(root)) return std::nullopt;
    std::filesystem::path joined = root;
    std::size_t begin = 0;
    // The <= gives the text after a trailing slash its turn: for "a/", begin reaches 2, the size,
    // and the empty step is refused. For "a/b", begin goes 0, 2, 4 and the loop ends.
    while (begin <= relative.size()) {
        const std::size_t end = std::min(relative.find('/', begin), relative.size());
        const std::string_view step = relative.substr(begin, end - begin);
        if (!IsPlainName(step)) return std::nullopt;
        joined /= std::string(step);
        // A link placed inside the folder could point anywhere on the disk.
        if (IsLink(joined)) return std::nullopt;
        begin = end + 1;
    }
    return joined;
}
