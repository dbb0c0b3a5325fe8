#pragma once

#include <cstdint>

// Whether any component of an object can hear contacts, as last worked out. It holds while the
// world's structure version stands still, since only a component added or destroyed changes it.
struct ContactHearing {
    std::uint64_t version = 0;
    bool hears = false;
};
