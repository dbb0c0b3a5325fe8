/*
 * Vibrates the device through the Android bridge when the player's switch allows it. Vibrate
 * checks the record, then has ResolveHandles fill the shared handle cache it reads from.
 */
#include "core/Vibration.h"

#include "core/GameData.h"
#include "platform/engine/Service.h"
#include "platform/services/AndroidBridge.h"

namespace {

struct Handles {
    AndroidBridge* bridge = nullptr;  // the bridge the handles were obtained from
    JavaObject playerClass = 0;
    JavaObject currentActivity = 0;
    JavaObject vibrator = 0;
};

Handles& Cached() {
    static Handles handles;
    return handles;
}

}  // namespace

bool Vibration::ResolveHandles() {
    AndroidBridge* bridge = Service<AndroidBridge>::Get();
    if (!bridge) return false;
    Handles& h = Cached();
    // The lookups run once per bridge; a different bridge replaces every handle, since handles
    // belong to the bridge they came from.
    if (h.bridge == bridge) return true;
    h.bridge = bridge;
    // Order matters: the class gives the activity, and the activity gives the vibrator.
    h.playerClass = bridge->FindClass(kPlayerClass);
    h.currentActivity = bridge->GetStaticObjectField(h.playerClass, "currentActivity");
    h.vibrator = bridge->CallObjectMethod(h.currentActivity, "getSystemService", "vibrator");
    return true;
}

void Vibration::Vibrate(std::int64_t milliseconds) {
    if (!GameData::Main || !GameData::Main->UseVibrate) return;
    if (!ResolveHandles()) return;
    const Handles& h = Cached();
    h.bridge->CallVoidMethod(h.vibrator, "vibrate", milliseconds);
}
