// The network module's one entry point: the game opens this library at its first HTTP request
// and asks it for its table.
#include "platform/curl/CurlClient.h"
#include "platform/engine/ModuleTable.h"
#include "platform/net/NetModule.h"

namespace {

HttpClient* NewClient() {
    return CurlClient::New();
}

const NetModule kModule = {{NetModule::kVersion}, NewClient};

}  // namespace

TAVORO_MODULE_EXPORT const ModuleTable* tavoro_net_module() {
    return &kModule.head;
}
