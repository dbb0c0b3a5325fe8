#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "services/AdsVideoData.h"

// A cross-promotion event: its listeners receive the entry it concerns, or nullptr when there
// is none (a click before any game was shown). The scene attaches the listeners.
class AdsEvent {
public:
    using Listener = std::function<void(const AdsVideoData*)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // Calls the listeners present when it began, in the order added, so one may add or remove
    // listeners without disturbing the rest.
    void Invoke(const AdsVideoData* data) const {
        const std::vector<Listener> listeners = listeners_;
        for (const Listener& listener : listeners) listener(data);
    }

private:
    std::vector<Listener> listeners_;
};
