#include "platform/net/NetModule.h"

#include "platform/engine/ModuleLoader.h"

#ifdef __EMSCRIPTEN__
#include "platform/net/web/FetchHttpClient.h"
#endif

ModuleLoader& NetModule::Loader() {
    static ModuleLoader loader(kFileName, kFactory, kVersion, "http", "the transfer library");
    return loader;
}

#ifdef __EMSCRIPTEN__

// A page opens no modules: its transfers are the browser's own, built in.
const NetModule* NetModule::Open() {
    static const NetModule builtIn = {{kVersion},
                                      []() -> HttpClient* { return new FetchHttpClient(); }};
    return &builtIn;
}

#else

const NetModule* NetModule::Open() {
    return Loader().Get<NetModule>();
}

#endif
