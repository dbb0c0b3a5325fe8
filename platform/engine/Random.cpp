#include "platform/engine/Random.h"

#include <chrono>
#include <random>

namespace {

// The conversions below are our own: the standard distributions differ between library
// implementations, and a seed must replay the same game everywhere.
std::mt19937& Generator() {
    static std::mt19937 generator(5489u);
    return generator;
}

std::uint64_t draws = 0;

std::uint32_t Draw() {
    ++draws;
    return Generator()();
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    Generator().seed(seed);
}

std::uint32_t Random::FreshSeed() {
    try {
        std::random_device entropy;
        return entropy();
    } catch (const std::exception&) {
        const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
        return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
    }
}

float Random::Value() {
    return static_cast<float>(static_cast<double>(Draw()) / 4294967295.0);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift maps 32 random bits onto the span without a modulo's bias toward low values.
    const std::uint64_t scaled = (static_cast<std::uint64_t>(Draw()) * span) >> 32;
    return static_cast<int>(min + static_cast<std::int64_t>(scaled));
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

std::uint64_t Random::Draws() {
    return draws;
}
