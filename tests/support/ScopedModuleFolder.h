#pragma once

#include <filesystem>

class ModuleLoader;

// Points a module's loader at a folder of the test's own (an empty one, or one with a broken
// module) while it lives, then back at the build's modules.
class ScopedModuleFolder {
public:
    ScopedModuleFolder(ModuleLoader& loader, const std::filesystem::path& folder);
    ~ScopedModuleFolder();
    ScopedModuleFolder(const ScopedModuleFolder&) = delete;
    ScopedModuleFolder& operator=(const ScopedModuleFolder&) = delete;

private:
    ModuleLoader& loader_;
};
