/*
 * Imitates, with three fixed handles, the chain of Android calls that leads to a vibration and
 * turns the last call into a rumble. A lookup that does not match returns 0, and the later calls
 * do not accept 0, so a broken step ends in silence. The rumble itself is a function: the default
 * one pulses a game controller through SDL, and the second constructor takes the caller's own.
 */
#include "platform/services/DesktopAndroidBridge.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/Log.h"

namespace {

// A request far longer than any game vibration is a mistake; the pad must not keep buzzing.
constexpr std::int64_t kLongestRumbleMs = 5000;

// The first connected game controller, opened on demand. Without SDL or without a controller
// it stays silent and says so once.
class GamepadRumble {
public:
    GamepadRumble() = default;
    // The object owns an open controller and one start of the SDL subsystem; a copy would release
    // both twice.
    GamepadRumble(const GamepadRumble&) = delete;
    GamepadRumble& operator=(const GamepadRumble&) = delete;
    ~GamepadRumble() {
        // The controller is closed while its subsystem is still running. SDL counts the starts of
        // a subsystem, so the quit gives back just this object's own and is skipped if the start
        // failed.
        if (controller_) SDL_GameControllerClose(controller_);
        if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    void Pulse(std::int64_t milliseconds) {
        if (!StartSdl()) return;
        SDL_GameController* controller = ConnectedController();
        if (!controller) {
            NoteOnce("no game controller is connected; vibrations are not felt on this desktop");
            return;
        }
        // The cap comes before the narrowing: 60000 becomes 5000, while 4294967297 cast directly
        // would wrap to 1. The length must be positive, which CallVoidMethod ensures.
        const auto length = static_cast<Uint32>(std::min(milliseconds, kLongestRumbleMs));
        if (SDL_GameControllerRumble(controller, 0xFFFF, 0xFFFF, length) != 0) {
            NoteOnce(std::string("the game controller cannot rumble: ") + SDL_GetError());
        }
    }

private:
    bool StartSdl() {
        if (!sdlTried_) {
            // Marked before the attempt, so a failed start is not repeated at each vibration.
            sdlTried_ = true;
            sdlStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
            if (!sdlStarted_) {
                NoteOnce(std::string("game controllers are unavailable: ") + SDL_GetError());
            }
        }
        return sdlStarted_;
    }

    SDL_GameController* ConnectedController() {
        // An unplugged controller leaves a handle that is no longer attached; it is closed before
        // another is sought.
        if (controller_ && SDL_GameControllerGetAttached(controller_)) return controller_;
        if (controller_) SDL_GameControllerClose(controller_);
        controller_ = nullptr;
        // Without an event loop SDL learns of newly plugged controllers only when asked.
        SDL_GameControllerUpdate();
        // A controller that fails to open leaves the pointer null, so the search goes on to the
        // next device.
        for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
            if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
        }
        return controller_;
    }

    void NoteOnce(const std::string& text) {
        // One flag serves all the messages: once any of them is logged, the others stay silent
        // too.
        if (!noted_) Log::Info("vibration: " + text);
        noted_ = true;
    }

    SDL_GameController* controller_ = nullptr;
    bool sdlTried_ = false;
    bool sdlStarted_ = false;
    bool noted_ = false;
};

}  // namespace

// std::function needs a copyable target and GamepadRumble is not one, so the lambda holds it
// through a shared pointer; copies of the function share one controller.
DesktopAndroidBridge::DesktopAndroidBridge()
    : DesktopAndroidBridge([gamepad = std::make_shared<GamepadRumble>()](
                               std::int64_t milliseconds) { gamepad->Pulse(milliseconds); }) {}

DesktopAndroidBridge::DesktopAndroidBridge(Rumble rumble) : rumble_(std::move(rumble)) {}

// Starts the chain: the class gives 1, its "currentActivity" gives 2, "getSystemService" with
// "vibrator" gives 3, and "vibrate" on 3 with 200 rumbles for 200 ms.
JavaObject DesktopAndroidBridge::FindClass(std::string_view className) {
    return className.empty() ? 0 : kPlayerClass;
}

JavaObject DesktopAndroidBridge::GetStaticObjectField(JavaObject cls, std::string_view field) {
    return cls == kPlayerClass && field == "currentActivity" ? kActivity : 0;
}

JavaObject DesktopAndroidBridge::CallObjectMethod(JavaObject obj, std::string_view method,
                                                  std::string_view textArg) {
    return obj == kActivity && method == "getSystemService" && textArg == "vibrator" ? kVibrator
                                                                                     : 0;
}

void DesktopAndroidBridge::CallVoidMethod(JavaObject obj, std::string_view method,
                                          std::int64_t arg) {
    // A non-positive length is refused by the real vibrator too.
    if (obj == kVibrator && method == "vibrate" && arg > 0) rumble_(arg);
}
