#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.h"

// Calls each action once its number of seconds of game time has passed since the component
// started: what an animation's events would do on a scene that has no animation of its own.
class TimedEvents : public Component {
public:
    struct Event {
        float seconds = 0.0f;
        std::function<void()> action;
    };
    std::vector<Event> Events;

    void Start() override;

private:
    Routine Fire(Event event);
};
