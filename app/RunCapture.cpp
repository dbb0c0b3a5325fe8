/*
 * Gathers each frame's record in two halves: a hook after the input snapshot fills pending_ with
 * pointer, screen and click, then AfterFrame adds the frame time and hands it to the recorder and
 * the history, whichever are set. A check follows the frame it describes.
 */
#include "app/RunCapture.h"

#include <algorithm>
#include <cmath>

#include "app/WorldChecks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

RunCapture::RunCapture(Engine& engine, const ReplayStart& start)
    : start_(start),
      self_(std::make_shared<RunCapture*>(this)),
      perCheck_(WorldChecks::FramesPerCheck(start.frameTime)) {
    std::weak_ptr<RunCapture*> self = self_;
    engine.AddAfterInput([self] {
        if (const auto capture = self.lock()) (*capture)->TakeInput();
    });
}

// Right after the frame's input snapshot, before any component has run.
void RunCapture::TakeInput() {
    const InputState& input = Engine::Current().input();
    pending_.down = input.down;
    pending_.up = input.up;
    pending_.held = input.held;
    pending_.x = input.position.x;
    pending_.y = input.position.y;
    pending_.screenWidth = Screen::width();
    pending_.screenHeight = Screen::height();
    pending_.click = click_;
    // Cleared once taken, so one click is recorded in one frame only.
    click_ = OverlayClick::None;
}

void RunCapture::AfterFrame() {
    pending_.frameTime = Time::unscaledDeltaTime();
    if (recorder_) recorder_->Frame(pending_);
    if (history_) history_->Frame(pending_);
    // frame_ counts from zero: with 60 frames per check, the first check follows frame 59, the
    // next frame 119.
    if ((frame_ + 1) % perCheck_ == 0) {
        const WorldCheck check = WorldChecks::Take(frame_);
        if (recorder_) recorder_->Check(check);
        if (history_) history_->Check(check);
    }
    ++frame_;
}

void RunCapture::End(const StoredEntries& stored) {
    if (recorder_) recorder_->End(ReplayEnd{frame_, stored});
}

float RunCapture::Recordable(float seconds) {
    const auto ticks = static_cast<std::int64_t>(
        std::llround(static_cast<double>(seconds) * ReplayFormat::kTicksPerSecond));
    // At least one tick, so a zero or negative time still gives a recordable frame.
    return ReplayFormat::FrameTimeOfTicks(
        std::clamp<std::int64_t>(ticks, 1, ReplayFormat::kMaxFrameTicks));
}
