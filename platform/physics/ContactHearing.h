#pragma once

#include <array>
#include <cstdint>

class Component;

// The components of an object that can hear contacts, as last worked out. The list holds while
// the world's structure version stands still, since only a component added or destroyed
// changes it, and a component is freed only after it is destroyed.
struct ContactHearing {
    static constexpr std::uint32_t kKept = 3;

    std::uint64_t version = 0;
    std::array<Component*, kKept> hearers{};
    // How many hear; past kKept the dispatcher looks at every component of the object.
    std::uint32_t count = 0;
};
