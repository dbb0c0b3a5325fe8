/*
 * Keeps one loader for the process, built on first use, through which Open fetches the table.
 */
#include "platform/video/VideoModule.h"

#include "platform/engine/ModuleLoader.h"

ModuleLoader& VideoModule::Loader() {
    static ModuleLoader loader(kFileName, kFactory, kVersion, "video", "the clip player");
    return loader;
}

const VideoModule* VideoModule::Open() {
    return Loader().Get<VideoModule>();
}
