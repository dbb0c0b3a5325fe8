/*
 * Runs one coroutine per event, so the waits overlap rather than add up.
 */
#include "presentation/TimedEvents.h"

void TimedEvents::Start() {
    for (const Event& event : Events) StartCoroutine(Fire(event));
}

// The event is taken by value, so the coroutine keeps its own copy across the wait.
Routine TimedEvents::Fire(Event event) {
    co_await WaitForSeconds{event.seconds};
    if (event.action) event.action();
}
