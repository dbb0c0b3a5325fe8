/*
 * Checks the spread of RandomPickIndex by counting draws over four entries, and its result for
 * lists of one entry and none.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/RandomPick.h"
#include "platform/engine/Random.h"

namespace {

TEST(RandomPickTest, TheLastEntryComesUpTwiceAsOftenAsEachOther) {
    Random::InitState(7);
    constexpr int kDraws = 50000;
    std::vector<int> counts(4, 0);
    for (int i = 0; i < kDraws; ++i) {
        const int index = RandomPickIndex(4);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 4);
        ++counts[static_cast<size_t>(index)];
    }
    // Five equally likely draws: indices 0..2 get one share each, index 3 gets two.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(counts[static_cast<size_t>(i)], kDraws / 5, kDraws / 50);
    // With 50,000 draws one share is 10,000, so index 3 is expected 20,000 times; both checks
    // allow 1,000 either way.
    EXPECT_NEAR(counts[3], 2 * kDraws / 5, kDraws / 50);
}

TEST(RandomPickTest, TinyListsAlwaysGiveAValidIndex) {
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(RandomPickIndex(1), 0);
        EXPECT_EQ(RandomPickIndex(0), 0);
    }
}

}  // namespace
