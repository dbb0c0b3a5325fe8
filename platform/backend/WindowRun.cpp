/*
 * Carries a windowed run through Open, repeated Step calls and one Finish. Only frames that
 * RunFrame completes are counted, and Finish compares that count with the requested one to tell a
 * full run from a window closed early.
 */
#include "platform/backend/WindowRun.h"

#include <string>
#include <utility>

#include "platform/backend/gl/PngFile.h"
#include "platform/engine/Log.h"

WindowRun::WindowRun(Engine& engine, const WindowOptions& options)
    : engine_(engine), options_(options) {}

WindowRun::~WindowRun() = default;

bool WindowRun::Open() {
    if (!options_.screenshot.empty() && options_.frames <= 0) {
        Log::Error("screenshot: say after how many frames to take it");
        return false;
    }
    backend_ = std::make_unique<SdlBackend>(engine_);
    opened_ = backend_->Open(options_);
    return opened_;
}

bool WindowRun::Step() {
    const bool counted = options_.frames > 0;
    if (counted && frame_ >= options_.frames) return false;
    // Returning before the hooks and the count means waiting uses up none of the requested frames.
    if (backend_->WaitsForTurn()) return true;
    const bool last = counted && frame_ + 1 == options_.frames;
    if (options_.beforeFrame) options_.beforeFrame();
    if (!backend_->RunFrame(last && !options_.screenshot.empty() ? &shot_ : nullptr)) {
        return false;
    }
    if (frame_ == 0 && options_.afterFirstFrame) options_.afterFirstFrame();
    if (options_.afterFrame) options_.afterFrame(backend_->lastFrameSeconds());
    ++frame_;
    return !counted || frame_ < options_.frames;
}

int WindowRun::Finish() {
    // The window goes first; the picture outlives it in shot_, so it can still be written below.
    backend_.reset();
    int code = opened_ ? 0 : 1;
    if (opened_ && !options_.screenshot.empty()) {
        if (frame_ < options_.frames) {
            Log::Error("screenshot: the window closed after " + std::to_string(frame_) +
                       " frames, before frame " + std::to_string(options_.frames) +
                       "; nothing written");
            code = 1;
        } else if (!PngFile::Write(options_.screenshot, shot_)) {
            code = 1;
        }
    }
    // The hook is emptied before it is called, so another Finish would not call it again.
    if (options_.afterLastFrame) std::exchange(options_.afterLastFrame, nullptr)(code);
    return code;
}
