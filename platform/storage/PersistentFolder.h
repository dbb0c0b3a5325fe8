#pragma once

#include <functional>

// The data folder's stored copy, made ready before anything opens a store in it.
class PersistentFolder {
public:
    // Makes the data folder ready, then calls ready exactly once: at once on the desktop,
    // whose folder is on disk; in a page once the browser's stored copy is in place.
    static void Load(std::function<void()> ready);
};
