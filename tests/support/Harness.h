#pragma once

#include "platform/audio/RecordingAudioDevice.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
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

    LogCapture log;  // first, so it sees everything the rest writes
    TempFolder data;
    Engine engine;
    HeadlessBackend backend;
    RecordingAudioDevice audio;
    FakeAndroidBridge android;
    FakeGameServices gameServices;
    FakeUrlOpener urlOpener;
};
