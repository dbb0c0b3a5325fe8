#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/Vector2.h"

class InputState;

// Presses and releases the centre of the named interface element, as a tap of a finger; false
// when there is no such element.
bool TapButton(InputState& pointer, const std::string& name);

// A point of the screen no interface element takes, for a press meant for the game rather
// than for a control.
Vector2 OpenGround();

// Plays one game through the pointer alone, as a person would. The program asks its game's bot
// for this frame's pointer events before every frame while that game's scene is active.
class AutoplayBot {
public:
    // Queues its pointer events where the backend's own events go, so it works headless and in
    // the window alike.
    explicit AutoplayBot(InputState& pointer) : pointer_(pointer) {}
    virtual ~AutoplayBot() = default;
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    // Decides and queues this frame's pointer events.
    virtual void BeforeFrame() = 0;
    // Level, match or quiz ends won and lost so far.
    virtual int levelsWon() const = 0;
    virtual int levelsLost() const = 0;

    // One line per level, match or quiz end, as written to the log: the newest kReportsKept,
    // so a bot that plays for days does not grow with them.
    static constexpr std::size_t kReportsKept = 100;
    const std::vector<std::string>& reports() const { return reports_; }

protected:
    InputState& pointer() { return pointer_; }
    // Keeps the line and writes it to the log.
    void Report(std::string line);
    bool TapButton(const std::string& name) { return ::TapButton(pointer_, name); }

    // One finger held on the screen: a press anchors a drag, DragTo moves the finger, Release
    // lifts it where it is. Pressing while held and releasing while lifted do nothing.
    void PressAt(Vector2 point);
    void DragTo(Vector2 point);
    void Release();
    bool holding() const { return holding_; }
    Vector2 anchor() const { return anchor_; }

private:
    InputState& pointer_;
    std::vector<std::string> reports_;
    bool holding_ = false;
    Vector2 anchor_;
    Vector2 finger_;
};
