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
    EXPECT_TRUE(harness.android.calls().empty());
}

TEST(VibrationTest, HandlesAreObtainedOnceThenEachRequestIsOneVibrateCall) {
    Harness harness;
    GameData::Create(true);
    Vibration::Vibrate();
    Vibration::SmoothVibrate();
    Vibration::Vibrate(120);
    const auto& calls = harness.android.calls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].name, Vibration::kPlayerClass);
    EXPECT_EQ(calls[1].name, "currentActivity");
    EXPECT_EQ(calls[2].name, "getSystemService");
    EXPECT_EQ(calls[2].text, "vibrator");
    for (std::size_t i = 3; i < 6; ++i) EXPECT_EQ(calls[i].name, "vibrate");
    EXPECT_EQ(calls[3].number, 30);
    EXPECT_EQ(calls[4].number, 15);
    EXPECT_EQ(calls[5].number, 120);
    // The vibrate calls go to the vibrator the service lookup returned.
    EXPECT_EQ(calls[3].target, calls[2].result);
}

TEST(VibrationTest, WithoutASaveRecordNothingVibrates) {
    Harness harness;
    Vibration::Vibrate();
    EXPECT_TRUE(harness.android.calls().empty());
}

}  // namespace
