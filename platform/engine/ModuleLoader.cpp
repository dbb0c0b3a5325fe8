#include "platform/engine/ModuleLoader.h"

#include <dlfcn.h>

#include <utility>

#include "platform/engine/Log.h"

#ifndef __EMSCRIPTEN__
namespace {

std::string LastLoaderError() {
    // dlerror returns null when no error is pending, and a std::string can't be built from null.
    const char* text = dlerror();
    return text ? text : "unknown error";
}

}  // namespace
#endif

ModuleLoader::ModuleLoader(std::string fileName, std::string factory, std::uint32_t version,
                           std::string area, std::string what)
    : fileName_(std::move(fileName)),
      factory_(std::move(factory)),
      version_(version),
      area_(std::move(area)),
      what_(std::move(what)),
      folder_(BuiltFolder()) {}

std::filesystem::path ModuleLoader::BuiltFolder() {
    return TAVORO_MODULE_DIR;
}

const ModuleTable* ModuleLoader::Open() {
    std::lock_guard lock(mutex_);
    if (!tried_) {
        tried_ = true;
        table_ = Load();
    }
    return table_;
}

const ModuleTable* ModuleLoader::Load() {
#ifdef __EMSCRIPTEN__
    // A page is one program with no loader for more code: the game takes the path of a missing
    // module, which there is the expected state rather than a fault.
    failure_ = what_ + " is not available in a page";
    Log::Info(area_ + ": " + failure_);
    return nullptr;
#else
    const std::filesystem::path path = folder_ / fileName_;
    // Never closed, not even when refused: the module's objects and its libraries' threads
    // live as long as the game, and unloading a library that may have started one is unsafe.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return Refuse(LastLoaderError());
    dlerror();
    void* symbol = dlsym(handle, factory_.c_str());
    if (!symbol) return Refuse(LastLoaderError());
    using Factory = const ModuleTable* (*)();
    const ModuleTable* table = reinterpret_cast<Factory>(symbol)();
    if (!table) return Refuse(fileName_ + " gave no table");
    if (table->version != version_) {
        return Refuse(fileName_ + " is version " + std::to_string(table->version) +
                      ", the game needs version " + std::to_string(version_));
    }
    failure_.clear();
    return table;
#endif
}

const ModuleTable* ModuleLoader::Refuse(std::string why) {
    failure_ = what_ + " is not available (" + why + ")";
    Log::Error(area_ + ": " + failure_);
    return nullptr;
}

std::string ModuleLoader::failure() const {
    std::lock_guard lock(mutex_);
    return failure_;
}

std::filesystem::path ModuleLoader::file() const {
    std::lock_guard lock(mutex_);
    return folder_ / fileName_;
}

void ModuleLoader::LookIn(std::filesystem::path folder) {
    std::lock_guard lock(mutex_);
    folder_ = std::move(folder);
    tried_ = false;
    // Only the pointer is dropped: the earlier module stays loaded, so tables already handed out
    // remain readable.
    table_ = nullptr;
    failure_.clear();
}
