/*
 * Adds pairs of ints and checks that a sum past either end of the range stays at that end without
 * wrapping round.
 */
#include "core/SaturatingAdd.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

TEST(SaturatingAddTest, StopsAtTheEndsOfInt) {
    struct Case {
        int value, amount, sum;
    };
    // INT_MAX - 50 plus 100 would pass the end by 50 and is held at INT_MAX; INT_MIN plus INT_MAX
    // is -1 and needs no limit.
    const std::vector<Case> cases = {
        {7, 4, 11},
        {-3, 5, 2},
        {INT_MAX - 1, 1, INT_MAX},
        {INT_MAX, 1, INT_MAX},
        {INT_MAX - 50, 100, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN + 1, -1, INT_MIN},
        {INT_MIN, -100, INT_MIN},
        {INT_MIN, INT_MAX, -1},
        {INT_MAX, -5, INT_MAX - 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaturatingAdd(c.value, c.amount), c.sum) << c.value << " + " << c.amount;
    }
}

}  // namespace
