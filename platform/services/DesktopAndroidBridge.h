#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/services/AndroidBridge.h"

// The desktop stand-in for the Android runtime. It holds just the objects the vibrator is
// reached through: every class name finds the player class, whose static "currentActivity" is
// the activity, whose getSystemService("vibrator") is the vibrator. A "vibrate" on the
// vibrator pulses the first connected game controller; without one nothing happens.
class DesktopAndroidBridge : public AndroidBridge {
public:
    static constexpr JavaObject kPlayerClass = 1;
    static constexpr JavaObject kActivity = 2;
    static constexpr JavaObject kVibrator = 3;

    // Carries out one vibration of the given length in milliseconds (always positive).
    using Rumble = std::function<void(std::int64_t milliseconds)>;

    // Rumbles the first connected SDL game controller; SDL starts at the first vibration.
    DesktopAndroidBridge();
    explicit DesktopAndroidBridge(Rumble rumble);

    JavaObject FindClass(std::string_view className) override;
    JavaObject GetStaticObjectField(JavaObject cls, std::string_view field) override;
    JavaObject CallObjectMethod(JavaObject obj, std::string_view method,
                                std::string_view textArg) override;
    void CallVoidMethod(JavaObject obj, std::string_view method, std::int64_t arg) override;

private:
    Rumble rumble_;
};
