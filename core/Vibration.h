#pragma once

#include <cstdint>

// Short device vibrations through the Android vibrator service. Requests made while the
// vibration switch is off never reach the platform.
class Vibration {
public:
    // The runtime class whose static "currentActivity" field holds the running activity.
    static constexpr const char* kPlayerClass = "com.tavoro.player.GamePlayerActivity";

    static void Vibrate(std::int64_t milliseconds);
    static void Vibrate() { Vibrate(30); }
    static void SmoothVibrate() { Vibrate(15); }

private:
    // Looks the three handles up once for the bridge in use; false when there is no bridge.
    static bool ResolveHandles();
};
