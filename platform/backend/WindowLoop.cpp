/*
 * Steps a run until it ends; Finish follows even a failed Open.
 */
#include "platform/backend/SdlBackend.h"
#include "platform/backend/WindowRun.h"

int RunWindowed(Engine& engine, const WindowOptions& options) {
    WindowRun run(engine, options);
    if (run.Open()) {
        while (run.Step()) {
        }
    }
    return run.Finish();
}
