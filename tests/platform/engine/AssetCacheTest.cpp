#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/AssetCache.h"

namespace {

// Every test keys its values under its own name: the cache lives as long as the test program.
std::string KeyOf(const std::string& what) {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    return std::string(test->name()) + ": " + what;
}

TEST(AssetCacheTest, TheSameSourceGivesTheValueMadeBeforeWithoutMakingItAgain) {
    int made = 0;
    const auto make = [&made] { return ++made; };
    const auto first = AssetCache::Get<int>(KeyOf("value"), "text", make);
    const auto second = AssetCache::Get<int>(KeyOf("value"), "text", make);
    EXPECT_EQ(first, second);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(AssetCache::UseOf(KeyOf("value")).made, 1u);
    EXPECT_EQ(AssetCache::UseOf(KeyOf("value")).reused, 1u);
}

// A source that changed (a file written again between two scene loads) is made anew, and who
// still holds the old value keeps it as it was.
TEST(AssetCacheTest, AChangedSourceIsMadeAnewAndTakesTheOldValuesPlace) {
    const auto old = AssetCache::Get<std::string>(KeyOf("file"), "first text",
                                                  [] { return std::string("first"); });
    const auto changed = AssetCache::Get<std::string>(KeyOf("file"), "second text",
                                                      [] { return std::string("second"); });
    EXPECT_EQ(*old, "first");
    EXPECT_EQ(*changed, "second");
    EXPECT_EQ(AssetCache::Find<std::string>(KeyOf("file"), "first text"), nullptr);
    EXPECT_EQ(AssetCache::Find<std::string>(KeyOf("file"), "second text"), changed);
    // A source is compared whole, not by its length or its start.
    EXPECT_EQ(AssetCache::Find<std::string>(KeyOf("file"), "second texT"), nullptr);
    EXPECT_EQ(AssetCache::Find<std::string>(KeyOf("file"), "second"), nullptr);
}

TEST(AssetCacheTest, AValueOfAnotherTypeUnderTheSameKeyIsNeverGiven) {
    AssetCache::Get<int>(KeyOf("value"), "", [] { return 7; });
    EXPECT_EQ(AssetCache::Find<float>(KeyOf("value"), ""), nullptr);
    const auto text = AssetCache::Get<std::string>(KeyOf("value"), "", [] { return "seven"; });
    EXPECT_EQ(*text, "seven");
}

TEST(AssetCacheTest, AnUnknownKeyHoldsNothing) {
    EXPECT_EQ(AssetCache::Find<int>(KeyOf("never kept"), ""), nullptr);
    EXPECT_EQ(AssetCache::UseOf(KeyOf("never kept")).made, 0u);
}

}  // namespace
