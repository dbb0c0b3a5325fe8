#pragma once

#include <cstdint>

// A hash (FNV-1a) of every live object's name, position, rotation and scale, in creation order:
// two runs that hash alike built and moved the same world.
std::uint64_t HashWorldTransforms();
