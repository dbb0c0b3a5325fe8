#include "platform/storage/PersistentFolder.h"

#include <emscripten.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/WriteBack.h"

namespace {

constexpr int kErrorSize = 512;
constexpr const char* kOtherTabNotice =
    "Game ini sudah terbuka di tab lain: kemajuan di tab ini tidak akan disimpan.";

struct WebFolderState {
    std::string folder;
    std::function<void()> ready;
    WriteBack::Done synced;
    std::optional<WriteBack> writeBack;
    char error[kErrorSize] = {};
};

WebFolderState& State() {
    static WebFolderState state;
    return state;
}

}  // namespace

// Claims the folder for this tab, mounts IndexedDB's file system on it and copies its files in;
// then calls tavoro_data_folder_loaded(owner, loaded), with the reason in `error` when it did
// not load. A lock still held after two seconds is another tab's: a reloaded page's own lock
// is given back long before that.
// clang-format off
EM_JS(void, tavoro_mount_and_load, (const char* folder, char* error, int errorSize), {
    var path = UTF8ToString(folder);
    var report = function(owner, message) {
        if (message) stringToUTF8(String(message), error, errorSize);
        _tavoro_data_folder_loaded(owner ? 1 : 0, message ? 0 : 1);
    };
    var load = function(owner) {
        if (typeof indexedDB === "undefined" || !indexedDB) {
            report(owner, "this browser offers no IndexedDB");
            return;
        }
        try {
            FS.mkdirTree(path);
            FS.mount(IDBFS, {}, path);
        } catch (e) {
            report(owner, "the folder could not be mounted: " + e);
            return;
        }
        FS.syncfs(true, function(e) {
            report(owner, e ? (e.message || e.name || String(e)) : "");
        });
    };
    var name = "tavoro-data:" + path;
    var claimByChannel = function() {
        if (typeof BroadcastChannel === "undefined") {
            load(true);
            return;
        }
        var channel = new BroadcastChannel(name);
        var owning = false;
        var answered = false;
        channel.onmessage = function(event) {
            if (event.data === "who" && owning) channel.postMessage("mine");
            if (event.data === "mine") answered = true;
        };
        channel.postMessage("who");
        setTimeout(function() {
            owning = !answered;
            if (owning) {
                Module["tavoroDataChannel"] = channel;
            } else {
                channel.close();
            }
            load(owning);
        }, 300);
    };
    if (typeof navigator === "undefined" || !navigator.locks) {
        claimByChannel();
        return;
    }
    var decided = false;
    var decide = function(owner) {
        if (decided) return;
        decided = true;
        load(owner);
    };
    var giveUp = typeof AbortController === "undefined" ? null : new AbortController();
    var timer = giveUp ? setTimeout(function() { giveUp.abort(); }, 2000) : 0;
    navigator.locks.request(name, giveUp ? {signal: giveUp.signal} : {ifAvailable: true},
        function(lock) {
            clearTimeout(timer);
            decide(lock !== null);
            return lock ? new Promise(function() {}) : undefined;
        }).catch(function(e) {
            if (e && e.name === "AbortError") decide(false); else if (!decided) claimByChannel();
        });
});
// clang-format on

// Writes the folder back to IndexedDB in one transaction, then calls
// tavoro_data_folder_synced(ok). IndexedDB's copy of a file is replaced only when the file's
// time differs from the copy's, and two saves in one millisecond (or one clock step of a
// browser that rounds its clock) leave the same time. So every file changed since the last
// write-back that was kept began gets a time later than any before, and is written whole.
// clang-format off
EM_JS(void, tavoro_write_back, (const char* folder, char* error, int errorSize), {
    var path = UTF8ToString(folder);
    var started = Date.now();
    var since = Module["tavoroKeptSince"] || 0;
    var fail = function(message) {
        stringToUTF8(String(message), error, errorSize);
        _tavoro_data_folder_synced(0);
    };
    try {
        var stamp = Math.max(started + 1, (Module["tavoroDataStamp"] || 0) + 1);
        Module["tavoroDataStamp"] = stamp;
        var visit = function(dir) {
            FS.readdir(dir).forEach(function(entry) {
                if (entry === "." || entry === "..") return;
                var child = dir + "/" + entry;
                var stat = FS.lstat(child);
                if (FS.isDir(stat.mode)) visit(child);
                if (FS.isFile(stat.mode) && stat.mtime.getTime() >= since) FS.utime(child, stamp, stamp);
            });
        };
        visit(path);
        FS.syncfs(false, function(e) {
            if (e) {
                fail(e.message || e.name || String(e));
            } else {
                Module["tavoroKeptSince"] = started;
                _tavoro_data_folder_synced(1);
            }
        });
    } catch (e) {
        fail(e);
    }
});
// clang-format on

// A line over the top of the page, gone after a tap or twelve seconds.
// clang-format off
EM_JS(void, tavoro_show_notice, (const char* text), {
    if (typeof document === "undefined" || !document.body) return;
    var bar = document.createElement("div");
    bar.textContent = UTF8ToString(text);
    bar.setAttribute("role", "status");
    bar.style.cssText = "position:fixed;left:0;right:0;top:0;z-index:10;padding:10px 14px;" +
                        "background:rgba(61,43,31,0.92);color:white;font:15px sans-serif;" +
                        "text-align:center";
    bar.onclick = function() {
        bar.remove();
    };
    document.body.appendChild(bar);
    setTimeout(
        function() { bar.remove(); }, 12000);
});
// clang-format on

// Counts the ended write-backs where a page's test can read them: Module.tavoroWriteBacks is
// {ended, idle}, idle once no write-back runs or waits, so every save made so far is kept.
// clang-format off
EM_JS(void, tavoro_count_write_back, (int idle), {
    var count = Module["tavoroWriteBacks"] ? Module["tavoroWriteBacks"].ended : 0;
    Module["tavoroWriteBacks"] = {ended: count + 1, idle: !!idle};
});
// clang-format on

namespace {

void Sync(WriteBack::Done done) {
    WebFolderState& state = State();
    state.synced = std::move(done);
    state.error[0] = '\0';
    tavoro_write_back(state.folder.c_str(), state.error, kErrorSize);
}

void ShowNotice(const std::string& text) {
    tavoro_show_notice(text.c_str());
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tavoro_data_folder_synced(int ok) {
    WebFolderState& state = State();
    WriteBack::Done done = std::move(state.synced);
    if (done) done(ok ? std::string() : std::string(state.error));
    tavoro_count_write_back(state.writeBack && !state.writeBack->Running());
}

extern "C" EMSCRIPTEN_KEEPALIVE void tavoro_data_folder_loaded(int owner, int loaded) {
    WebFolderState& state = State();
    WriteBack& writeBack = state.writeBack.emplace(Sync, ShowNotice);
    if (!loaded) {
        writeBack.Disable(LogLevel::Error,
                          "storage: the saved data in the browser could not be read (" +
                              std::string(state.error) + "); progress will not be kept",
                          WriteBack::kNotKeptNotice);
    } else if (!owner) {
        writeBack.Disable(LogLevel::Info,
                          "storage: the game is open in another tab, which keeps the saves; "
                          "progress made in this tab will not be kept",
                          kOtherTabNotice);
    } else {
        Log::Info("storage: the data folder " + state.folder + " is kept in the browser");
    }
    WriteBack::Install(&writeBack);
    std::function<void()> ready = std::move(state.ready);
    if (ready) ready();
}

void PersistentFolder::Load(std::function<void()> ready) {
    WebFolderState& state = State();
    state.folder = DataFolder::Get().string();
    state.ready = std::move(ready);
    state.error[0] = '\0';
    tavoro_mount_and_load(state.folder.c_str(), state.error, kErrorSize);
}
