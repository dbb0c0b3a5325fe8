#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// The listeners a button calls when it is clicked. Listeners wired when a scene or template is
// assembled are persistent: RemoveAllListeners drops only those added while the game runs, so
// code that rewires a button at run time keeps what the scene gave it.
class ClickEvent {
public:
    using Listener = std::function<void()>;

    void AddListener(Listener listener);
    void AddPersistentListener(Listener listener);
    void RemoveAllListeners();

    // Calls the persistent listeners, then the others, each in the order added. The listeners
    // called are those present when Invoke began: one may add or remove listeners, or destroy
    // the button, without disturbing the rest of this call.
    void Invoke();

    std::size_t listenerCount() const { return persistent_.size() + runtime_.size(); }

private:
    static bool Accept(const Listener& listener);

    std::vector<Listener> persistent_;
    std::vector<Listener> runtime_;
};
