#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/net/HttpResponse.h"

// The rules every HTTP client of the game keeps, whatever carries its transfers (libcurl on the
// desktop, the browser's fetch in a page), so both end the same answers the same way. Inline,
// since the network module that speaks libcurl links none of the game's libraries.
namespace HttpRules {

inline bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[i]) return false;
    }
    return true;
}

// Only http and https are spoken: no file, data, ftp or any other scheme a catalogue could
// name.
inline bool IsHttpUrl(std::string_view url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

inline constexpr const char* kSchemeRefusal = "only http and https addresses are fetched";

// Whether `arriving` more bytes would take a body of `received` bytes past `cap`. Counted on
// what really arrives, since an announced length may lie or be missing.
inline bool PassesBodyCap(std::size_t received, std::size_t arriving, std::size_t cap) {
    return received > cap || arriving > cap - received;
}

inline std::string BodyTooLarge(std::size_t cap) {
    return "the answer is larger than " + std::to_string(cap) + " bytes";
}

// The outcome of an answer that arrived whole: an error status names itself.
inline HttpResponse Answer(long status, std::string body) {
    HttpResponse response;
    response.status = status;
    response.body = std::move(body);
    if (status >= 400) response.error = "HTTP " + std::to_string(status);
    return response;
}

}  // namespace HttpRules
