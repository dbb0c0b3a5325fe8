#pragma once

#include <cstdint>

// A hash of every live object's name, position, rotation and scale, for tests that play a
// scene twice and expect the same world.
std::uint64_t HashWorld();
