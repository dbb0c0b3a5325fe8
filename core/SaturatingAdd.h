#pragma once

#include <limits>

// Adds to a counter of the save record (the coin balance, a score, a level number) and stops
// at the ends of int instead of overflowing: a record read from a tampered store may already
// sit at the top of the range, and one more coin must not turn the balance negative.
constexpr int SaturatingAdd(int value, int amount) {
    int sum = 0;
    if (!__builtin_add_overflow(value, amount, &sum)) return sum;
    return amount > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
