#pragma once

#include <functional>
#include <string_view>

#include "platform/audio/RecordingAudioDevice.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/fakes/FakeAnalytics.h"
#include "platform/fakes/FakeAndroidBridge.h"
#include "platform/fakes/FakeGameServices.h"
#include "platform/fakes/FakeUrlOpener.h"
#include "tests/support/TempFolder.h"

// Everything a headless test of the game needs: an engine stepped at a fixed frame time, a
// temporary data folder with the preferences store open in it, a fixed random seed, the fakes
// installed for every platform service, and the log captured.
class Harness {
public:
    explicit Harness(float frameTime = 0.02f, unsigned seed = 1);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Reopens the store on the same folder, as a restarted game would.
    void ReopenStore();
    // Steps frames until the condition holds; false if it did not within the time.
    bool RunUntil(const std::function<bool()>& condition, float seconds);
    // How often the named clip has started playing.
    int SoundsPlayed(std::string_view clip) const;
    // Vibrations that reached the platform.
    int Vibrations() const;

    LogCapture log;  // first, so it sees everything the rest writes
    TempFolder data;
    Engine engine;
    HeadlessBackend backend;
    RecordingAudioDevice audio;
    FakeAndroidBridge android;
    FakeGameServices gameServices;
    FakeUrlOpener urlOpener;
    FakeAnalytics analytics;
};
