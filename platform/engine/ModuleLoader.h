#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

#include "platform/engine/ModuleTable.h"

// Opens one of the game's loadable modules (the code that needs a heavy library, such as the
// video decoder's) the first time it is asked for. The file is a fixed name in a folder fixed
// when the game was built, never a path the environment, the data folder or the network could
// name. It is opened RTLD_NOW | RTLD_LOCAL, so its libraries never join the scope every other
// symbol lookup of the process walks. Its one extern "C" factory returns the module's table,
// which starts with the version it was built for; a module of another version is refused.
//
// A module that is missing or refused is reported once, as "<area>: <what> is not available
// (why)", and every later ask returns nothing at once. Any thread may ask; a second asker waits
// until the first has the answer. A module stays loaded until the process ends.
class ModuleLoader {
public:
    // `area` and `what` name the module's part of the game for the log ("video", "the clip
    // player").
    ModuleLoader(std::string fileName, std::string factory, std::uint32_t version, std::string area,
                 std::string what);
    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;

    // The module's table, or nullptr when the module is missing or refused.
    template <class Table>
    const Table* Get() {
        return reinterpret_cast<const Table*>(Open());
    }
    const ModuleTable* Open();
    // "<what> is not available (why)" once the module was refused; empty before it was asked
    // for and once it loaded.
    std::string failure() const;
    std::filesystem::path file() const;

    // Looks in another folder from now on, forgetting what was opened: tests point a module's
    // loader at an empty folder or one with a broken file this way, and back.
    void LookIn(std::filesystem::path folder);

    // The folder the build writes the modules to.
    static std::filesystem::path BuiltFolder();

private:
    const ModuleTable* Load();
    const ModuleTable* Refuse(std::string why);

    const std::string fileName_;
    const std::string factory_;
    [[maybe_unused]] const std::uint32_t version_;  // a page opens no module to compare
    const std::string area_;
    const std::string what_;
    mutable std::mutex mutex_;
    std::filesystem::path folder_;
    bool tried_ = false;
    const ModuleTable* table_ = nullptr;
    std::string failure_;
};
