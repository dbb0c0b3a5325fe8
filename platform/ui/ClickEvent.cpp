/*
 * Keeps scene-wired and run-time click listeners in two lists and calls a joined copy of them on a
 * click.
 */
#include "platform/ui/ClickEvent.h"

#include <utility>

#include "platform/engine/Log.h"

bool ClickEvent::Accept(const Listener& listener) {
    // Calling an empty std::function throws, so empty ones are stopped here and Invoke can call
    // without checking.
    if (listener) return true;
    Log::Error("an empty click listener was not added");
    return false;
}

void ClickEvent::AddListener(Listener listener) {
    if (Accept(listener)) runtime_.push_back(std::move(listener));
}

void ClickEvent::AddPersistentListener(Listener listener) {
    if (Accept(listener)) persistent_.push_back(std::move(listener));
}

void ClickEvent::RemoveAllListeners() {
    runtime_.clear();
}

void ClickEvent::Invoke() {
    std::vector<Listener> calls = persistent_;
    calls.insert(calls.end(), runtime_.begin(), runtime_.end());
    for (const Listener& call : calls) call();
}
