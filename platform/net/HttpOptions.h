#pragma once

#include <chrono>
#include <cstddef>

// Limits every transfer runs under, so a slow, silent or oversized answer ends on its own.
// The game reads them from its network settings; tests make them short.
struct HttpOptions {
    std::chrono::milliseconds connectTimeout{10'000};
    // The whole transfer, redirects included.
    std::chrono::milliseconds totalTimeout{60'000};
    // A transfer slower than lowSpeedBytesPerSecond for lowSpeedWindow is given up.
    long lowSpeedBytesPerSecond = 100;
    std::chrono::seconds lowSpeedWindow{15};
    // Counted as the body arrives, so an answer without a length cannot grow past it.
    std::size_t maxBodyBytes = 8 * 1024 * 1024;
    // Each redirect must keep to http or https.
    int maxRedirects = 3;
};
