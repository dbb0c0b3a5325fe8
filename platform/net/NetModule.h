#pragma once

#include <cstdint>

#include "platform/engine/ModuleTable.h"

class HttpClient;
class ModuleLoader;

// The table of the network module, the game's libcurl code, which the game opens at its first
// HTTP request (or ahead of that on a thread of its own), so starting the game does not wait
// for libcurl's libraries. Change kVersion with the table's layout or with HttpClient.
struct NetModule {
    static constexpr std::uint32_t kVersion = 2;
    static constexpr const char* kFileName = "tavoro_net_curl.so";
    static constexpr const char* kFactory = "tavoro_net_module";

    ModuleTable head;
    // A client with the transfer library started, owned by the caller; nullptr when the
    // library cannot start.
    HttpClient* (*newClient)();

    // The loader of the running game's network module.
    static ModuleLoader& Loader();
    // The module, opened on first use; nullptr (said once in the log) when it is not available.
    // A page has the browser's fetch built in instead.
    static const NetModule* Open();
};
