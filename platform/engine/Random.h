#pragma once

#include <cstdint>

#include "platform/engine/Vector3.h"

// The one random generator of the process. Seeded once (the command line's --seed, or a test),
// it makes every run with the same inputs the same.
class Random {
public:
    static void InitState(std::uint32_t seed);
    // A seed no earlier launch is likely to have had: the system's entropy, or the clock where
    // the system has none to give.
    static std::uint32_t FreshSeed();
    // Uniform in [0, 1], both ends included.
    static float Value();
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform integer in [min, max): max is excluded; returns min when max <= min.
    static int Range(int min, int max);
    // A uniformly random point inside the sphere of radius 1.
    static Vector3 InsideUnitSphere();

    // How many numbers the generator has given since the process started: two runs that drew
    // differently part here first. Counts on across a seeding.
    static std::uint64_t Draws();
};
