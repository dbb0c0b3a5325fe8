/*
 * Redirects the loader on construction and back on destruction, so the loader must outlive this
 * object.
 */
#include "tests/support/ScopedModuleFolder.h"

#include "platform/engine/ModuleLoader.h"

ScopedModuleFolder::ScopedModuleFolder(ModuleLoader& loader, const std::filesystem::path& folder)
    : loader_(loader) {
    loader_.LookIn(folder);
}

ScopedModuleFolder::~ScopedModuleFolder() {
    loader_.LookIn(ModuleLoader::BuiltFolder());
}
