/*
 * Counts the calls that reach the fake Android layer, to show when a vibration request gets there
 * and what it carries. The switch in the save record decides first, so the record must exist
 * before a request has any effect.
 */
#include <gtest/gtest.h>

#include "core/GameData.h"
#include "core/Vibration.h"
#include "tests/support/Harness.h"

namespace {

TEST(VibrationTest, SwitchOffMakesNoPlatformCall) {
    Harness harness;
    GameData::Create(true);
    GameData::Main->UseVibrate = false;
    Vibration::Vibrate();
    Vibration::SmoothVibrate();
    EXPECT_TRUE(harness.android.Calls().empty());
}

TEST(VibrationTest, HandlesAreObtainedOnceThenEachRequestIsOneVibrateCall) {
    Harness harness;
    GameData::Create(true);
    Vibration::Vibrate();
    Vibration::SmoothVibrate();
    Vibration::Vibrate(120);
    const auto& calls = harness.android.Calls();
    // Three lookups, for the class, the activity and the vibrator service, plus one call for each
    // of the three requests make six; later requests reuse the vibrator handle.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].name, Vibration::kPlayerClass);
    EXPECT_EQ(calls[1].name, "currentActivity");
    EXPECT_EQ(calls[2].name, "getSystemService");
    EXPECT_EQ(calls[2].textArgument, "vibrator");
    for (std::size_t i = 3; i < 6; ++i) EXPECT_EQ(calls[i].name, "vibrate");
    EXPECT_EQ(calls[3].intArgument, 30);
    EXPECT_EQ(calls[4].intArgument, 15);
    EXPECT_EQ(calls[5].intArgument, 120);
    // The vibrate calls go to the vibrator, not to the class or the activity.
    EXPECT_NE(calls[3].target, 0);
    EXPECT_NE(calls[3].target, calls[1].target);
    EXPECT_NE(calls[3].target, calls[2].target);
    EXPECT_EQ(calls[3].target, calls[5].target);
}

TEST(VibrationTest, WithoutASaveRecordNothingVibrates) {
    Harness harness;
    Vibration::Vibrate();
    EXPECT_TRUE(harness.android.Calls().empty());
}

}  // namespace
