#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Vector2.h"

// The primary pointer (a finger, or the mouse's left button), as a snapshot taken at the start
// of each frame. Positions are screen pixels with the origin at the bottom-left.
class Input {
public:
    static bool PointerDown();  // went down this frame
    static bool PointerUp();    // went up this frame
    static bool PointerHeld();  // is down now
    static Vector2 PointerPosition();
};

// What the backend feeds in between frames; the engine turns it into the next snapshot.
class InputState {
public:
    void QueuePress(Vector2 position);
    void QueueMove(Vector2 position);
    void QueueRelease(Vector2 position);
    // The next snapshot is exactly this, whatever was queued meanwhile: a replay's recorded
    // pointer takes the place of the mouse's and the bot's.
    void ReplaceNext(bool wentDown, bool wentUp, bool isHeld, Vector2 at);
    // Applies the queued events: a press and release between two frames give both edges.
    void BeginFrame();

    bool down = false;
    bool up = false;
    bool held = false;
    Vector2 position = Vector2::zero();

private:
    enum class Kind { Press, Move, Release };
    struct Event {
        Kind kind;
        Vector2 position;
    };
    struct Snapshot {
        bool down, up, held;
        Vector2 position;
    };
    std::vector<Event> queue_;
    std::optional<Snapshot> replacement_;
};
