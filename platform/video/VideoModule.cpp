#include "platform/video/VideoModule.h"

#include "platform/engine/ModuleLoader.h"

ModuleLoader& VideoModule::Loader() {
    static ModuleLoader loader(kFileName, kFactory, kVersion, "video", "the clip player");
    return loader;
}

const VideoModule* VideoModule::Open() {
#ifdef __EMSCRIPTEN__
    // A page has no clip player and opens no modules; the promotion panel shows stills there.
    return nullptr;
#else
    return Loader().Get<VideoModule>();
#endif
}
