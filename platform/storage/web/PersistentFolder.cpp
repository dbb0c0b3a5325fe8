#include "platform/storage/PersistentFolder.h"

#include "platform/engine/Log.h"

// IN MEMORY ONLY, until the browser's storage is mounted here: the data folder lives in the
// page's memory file system, so progress lasts until the page closes.
void PersistentFolder::Load(std::function<void()> ready) {
    Log::Info("storage: progress is kept in memory until the page closes");
    ready();
}
