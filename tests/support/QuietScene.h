#pragma once

#include <functional>
#include <string>

#include "platform/audio/RecordingAudioDevice.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "tests/support/TempFolder.h"

// One scene running headless for a benchmark: a data folder of its own with the preferences
// store open in it, the recording audio device and a silent log, so nothing it writes piles up
// while the frames are timed.
class QuietScene {
public:
    QuietScene(float frameTime, std::string name, std::function<void()> build);
    ~QuietScene();
    QuietScene(const QuietScene&) = delete;
    QuietScene& operator=(const QuietScene&) = delete;

    HeadlessBackend& backend() { return backend_; }

private:
    TempFolder folder_;
    Engine engine_;
    HeadlessBackend backend_;
    RecordingAudioDevice audio_;
};
