#pragma once

#include <functional>

// Makes the data folder (DataFolder::Get()) ready, then calls `ready` exactly once. On the
// desktop the folder is the disk itself and `ready` is called at once.
//
// In the browser the page's files live in memory, so the folder is mounted on IndexedDB
// (emscripten's IDBFS): its files are copied in first and `ready` is called from a later
// browser task; from then on every committed save is written back (WriteBack.h), each time
// every file changed since the last write-back, whole, in one IndexedDB transaction, so a
// reload, a closed tab or a killed browser finds the last write-back whole. One tab of a page
// keeps its saves: the first to open it holds a lock (the browser's Web Locks, or on a plain-http
// address, which has none, an answer on a BroadcastChannel) for as long as it lives. A second tab
// loads what the first has written back and plays, but keeps nothing and says so once, so it never
// writes its older copy over the first tab's progress. When IndexedDB cannot be read or refuses
// writes (private browsing, storage full), the game plays on and says once, in the log and on the
// page, that progress will not be kept; a folder that could not be read is never written back, so
// nothing it held is lost.
//
// Call once, after the data folder is chosen and before any store opens.
class PersistentFolder {
public:
    static void Load(std::function<void()> ready);
};
