#pragma once

#include <string_view>

// Hands a web address to the platform (the store app or the browser). Nothing comes back.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void Open(std::string_view url) = 0;

    // An http:// or https:// address (scheme in any case) with a host, and without spaces or
    // control characters: the only kind any opener hands on.
    static bool IsWebAddress(std::string_view url);
    // Starts with http:// or https://, in any case.
    static bool HasWebScheme(std::string_view url);
};
