#pragma once

#include <cstdint>
#include <memory>

#include "app/InputHistory.h"
#include "app/ReplayRecorder.h"
#include "platform/replay/Replay.h"

class Engine;

// Takes down what each frame of a run takes in, for --record and the bug report: the pointer
// as the engine's snapshot holds it, the screen's size at the frame's start, the frame's time
// and a click on an overlay before it; and, once a second of frames, the world's check.
class RunCapture {
public:
    RunCapture(Engine& engine, const ReplayStart& start);
    RunCapture(const RunCapture&) = delete;
    RunCapture& operator=(const RunCapture&) = delete;

    void RecordTo(std::unique_ptr<ReplayRecorder> recorder) { recorder_ = std::move(recorder); }
    void KeepHistory() { history_ = std::make_unique<InputHistory>(start_); }
    const InputHistory* history() const { return history_.get(); }

    // A click that worked an overlay's control before the coming frame.
    void NoteClick(OverlayClick click) { click_ = click; }
    // After every frame: the frame is written, then its check when one is due.
    void AfterFrame();
    // Once the run is saved: the recording's end.
    void End(const StoredEntries& stored);

    std::uint64_t frames() const { return frame_; }

    // The time a recorded frame in the window runs with: the real one, to the tenth of a
    // millisecond, which a replay's frame time gives back exactly.
    static float Recordable(float seconds);

private:
    void TakeInput();

    ReplayStart start_;
    std::unique_ptr<ReplayRecorder> recorder_;
    std::unique_ptr<InputHistory> history_;
    // The engine's hook holds a weak copy, so it falls silent once this is gone.
    std::shared_ptr<RunCapture*> self_;
    ReplayFrame pending_;
    OverlayClick click_ = OverlayClick::None;
    std::uint64_t frame_ = 0;
    std::uint64_t perCheck_;
};
