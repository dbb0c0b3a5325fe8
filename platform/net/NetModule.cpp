/*
 * Keeps one loader for the whole process, built at the first call, and asks it for the module's
 * table.
 */
#include "platform/net/NetModule.h"

#include "platform/engine/ModuleLoader.h"

ModuleLoader& NetModule::Loader() {
    static ModuleLoader loader(kFileName, kFactory, kVersion, "http", "the transfer library");
    return loader;
}

const NetModule* NetModule::Open() {
    return Loader().Get<NetModule>();
}
