#include <emscripten/emscripten.h>

#include <memory>

#include "platform/backend/SdlBackend.h"
#include "platform/backend/WindowRun.h"
#include "platform/backend/web/ElementProbe.h"

namespace {

// One animation frame of the browser. The run owns itself from the first frame to the last.
void StepInPage(void* running) {
    auto* run = static_cast<WindowRun*>(running);
    if (run->Step()) return;
    emscripten_cancel_main_loop();
    run->Finish();
    delete run;
}

}  // namespace

// A page may not block: the frames run as the browser's animation frames (a frame rate of 0
// asks for those), and this returns as soon as the window is open.
int RunWindowed(Engine& engine, const WindowOptions& options) {
    auto run = std::make_unique<WindowRun>(engine, options);
    if (!run->Open()) return run->Finish();
    ElementProbe::Install();
    emscripten_set_main_loop_arg(StepInPage, run.release(), 0, /*simulate_infinite_loop=*/0);
    return 0;
}
