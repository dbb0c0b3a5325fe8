#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/fakes/FakeAndroidBridge.h"
#include "platform/services/DesktopAndroidBridge.h"

namespace {

constexpr const char* kPlayerClass = "com.tavoro.player.GamePlayerActivity";

// The path every vibration takes: class, activity, vibrator service, then one "vibrate".
JavaObject ReachVibrator(AndroidBridge& bridge) {
    const JavaObject cls = bridge.FindClass(kPlayerClass);
    const JavaObject activity = bridge.GetStaticObjectField(cls, "currentActivity");
    return bridge.CallObjectMethod(activity, "getSystemService", "vibrator");
}

TEST(FakeAndroidBridgeTest, RecordsEveryCallWithItsTargetAndArguments) {
    FakeAndroidBridge bridge;
    const JavaObject vibrator = ReachVibrator(bridge);
    bridge.CallVoidMethod(vibrator, "vibrate", 30);
    bridge.CallVoidMethod(vibrator, "vibrate", 15);

    using Kind = AndroidBridgeCall::Kind;
    const std::vector<AndroidBridgeCall>& calls = bridge.Calls();
    // Three lookups from ReachVibrator come first, at 0 to 2, followed by the two vibrate calls at
    // 3 and 4.
    ASSERT_EQ(calls.size(), 5u);
    // The fields are kind, target, name, text argument and number argument; a class lookup has no
    // target, hence the 0.
    EXPECT_EQ(calls[0], (AndroidBridgeCall{Kind::FindClass, 0, kPlayerClass, "", 0}));
    EXPECT_EQ(calls[1].kind, Kind::GetStaticObjectField);
    EXPECT_EQ(calls[1].name, "currentActivity");
    EXPECT_EQ(calls[2].kind, Kind::CallObjectMethod);
    EXPECT_EQ(calls[2].name, "getSystemService");
    EXPECT_EQ(calls[2].textArgument, "vibrator");
    EXPECT_EQ(calls[3], (AndroidBridgeCall{Kind::CallVoidMethod, vibrator, "vibrate", "", 30}));
    EXPECT_EQ(bridge.CallsNamed("vibrate").size(), 2u);
    EXPECT_EQ(bridge.CallsNamed("vibrate")[1].intArgument, 15);

    bridge.Clear();
    EXPECT_TRUE(bridge.Calls().empty());
}

TEST(FakeAndroidBridgeTest, EveryLookupGetsADistinctNonNullHandle) {
    FakeAndroidBridge bridge;
    EXPECT_EQ(bridge.LastHandle(), 0);
    std::set<JavaObject> handles;
    for (int i = 0; i < 3; ++i) {
        const JavaObject vibrator = ReachVibrator(bridge);
        EXPECT_EQ(vibrator, bridge.LastHandle());
        // The last recorded call was made on the activity and the one before it on the class, so
        // their targets recover the two handles that ReachVibrator keeps to itself.
        handles.insert(bridge.Calls()[bridge.Calls().size() - 1].target);
        handles.insert(bridge.Calls()[bridge.Calls().size() - 2].target);
        handles.insert(vibrator);
    }
    // Three rounds of class, activity and vibrator give 3 x 3 = 9 handles, so a repeated round
    // must not reuse earlier ones.
    EXPECT_EQ(handles.size(), 9u);
    EXPECT_EQ(handles.count(0), 0u);
}

class DesktopAndroidBridgeTest : public ::testing::Test {
protected:
    // Declared before the bridge so that it is constructed first and destroyed last, since the
    // bridge's callback writes to it.
    std::vector<std::int64_t> rumbles;
    DesktopAndroidBridge bridge{[this](std::int64_t ms) { rumbles.push_back(ms); }};
};

TEST_F(DesktopAndroidBridgeTest, VibrateOnTheVibratorRumblesForThatLong) {
    const JavaObject vibrator = ReachVibrator(bridge);
    EXPECT_EQ(vibrator, DesktopAndroidBridge::kVibrator);
    bridge.CallVoidMethod(vibrator, "vibrate", 30);
    bridge.CallVoidMethod(vibrator, "vibrate", 15);
    EXPECT_EQ(rumbles, (std::vector<std::int64_t>{30, 15}));
}

TEST_F(DesktopAndroidBridgeTest, LookupsOutsideTheVibratorPathFindNothing) {
    const JavaObject cls = bridge.FindClass(kPlayerClass);
    const JavaObject activity = bridge.GetStaticObjectField(cls, "currentActivity");
    // Each lookup below changes one link of the working chain, either the name, the argument or
    // the object it is called on, and one wrong link is enough to get null.
    EXPECT_EQ(bridge.FindClass(""), 0);
    EXPECT_EQ(bridge.GetStaticObjectField(cls, "otherField"), 0);
    EXPECT_EQ(bridge.GetStaticObjectField(0, "currentActivity"), 0);
    EXPECT_EQ(bridge.CallObjectMethod(activity, "getSystemService", "audio"), 0);
    EXPECT_EQ(bridge.CallObjectMethod(activity, "getPackageName", "vibrator"), 0);
    EXPECT_EQ(bridge.CallObjectMethod(0, "getSystemService", "vibrator"), 0);
}

TEST_F(DesktopAndroidBridgeTest, OnlyAPositiveVibrateOnTheVibratorRumbles) {
    struct Case {
        JavaObject target;
        const char* method;
        std::int64_t milliseconds;
    };
    // The first three cases have a wrong target or method with a good duration; the last two are
    // right except for a duration of zero or below.
    for (const Case& c :
         {Case{DesktopAndroidBridge::kActivity, "vibrate", 30}, Case{0, "vibrate", 30},
          Case{DesktopAndroidBridge::kVibrator, "cancel", 30},
          Case{DesktopAndroidBridge::kVibrator, "vibrate", 0},
          Case{DesktopAndroidBridge::kVibrator, "vibrate", -30}}) {
        bridge.CallVoidMethod(c.target, c.method, c.milliseconds);
    }
    EXPECT_TRUE(rumbles.empty());
}

TEST(DesktopAndroidBridgeGamepadTest, WithoutAControllerVibrationsStayQuiet) {
    LogCapture log;
    {
        DesktopAndroidBridge bridge;
        const JavaObject vibrator = ReachVibrator(bridge);
        for (int i = 0; i < 5; ++i) bridge.CallVoidMethod(vibrator, "vibrate", 30);
    }
    // Five vibrations may produce one line at most, so a missing controller cannot flood the log,
    // and that line must not be a warning or an error.
    EXPECT_LE(log.Lines().size(), 1u);
    for (const LogLine& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
}

}  // namespace
