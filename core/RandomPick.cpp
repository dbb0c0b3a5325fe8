/*
 * Folds one extra draw onto the last index: for count 3, draws of 0, 1, 2 and 3 give 0, 1, 2 and
 * 2.
 */
#include "core/RandomPick.h"

#include <algorithm>

#include "platform/engine/Random.h"

int RandomPickIndex(int count) {
    if (count <= 0) return 0;
    return std::min(Random::Range(0, count + 1), count - 1);
}
