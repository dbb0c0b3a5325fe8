/*
 * Judges addresses by their text alone, with no lookup or full parsing; IsWebAddress builds on
 * HasWebScheme, which folds the case of ASCII letters only.
 */
#include "platform/services/UrlOpener.h"

namespace {

// prefix must be in lower case, since only text is folded.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool UrlOpener::HasWebScheme(std::string_view url) {
    return StartsWithIgnoringCase(url, "http://") || StartsWithIgnoringCase(url, "https://");
}

bool UrlOpener::IsWebAddress(std::string_view url) {
    if (!HasWebScheme(url)) return false;
    for (const unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    const std::string_view rest = url.substr(url.find("://") + 3);
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}
