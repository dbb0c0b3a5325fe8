#pragma once

#include <string_view>

// Hands a web address to the platform (the store app or the browser). Nothing comes back.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void Open(std::string_view url) = 0;
};
