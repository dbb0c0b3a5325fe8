#pragma once

#include <memory>

#include "platform/backend/SdlBackend.h"
#include "platform/ui/RgbaImage.h"

class Engine;

// One run of RunWindowed, a frame at a time, so the desktop's loop and a page's animation
// frames run the same frames: the hooks before and after each, the frame count, the screenshot
// of the last frame, and the end.
class WindowRun {
public:
    WindowRun(Engine& engine, const WindowOptions& options);
    ~WindowRun();
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    // Opens the window; false, with a log line, when it cannot open or the options ask for a
    // screenshot without a frame count.
    bool Open();
    // Runs the next frame (or, while the game waits for the screen to turn, none); false once
    // the run is over.
    bool Step();
    // Closes the window, writes the screenshot if one was asked for, calls afterLastFrame and
    // returns the exit code.
    int Finish();

private:
    Engine& engine_;
    WindowOptions options_;
    std::unique_ptr<SdlBackend> backend_;
    RgbaImage shot_;
    int frame_ = 0;
    bool opened_ = false;
};
