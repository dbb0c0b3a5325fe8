// Any stored text loads into a record that saves to a text which loads back equal and whole:
// whatever a hostile or damaged store holds, the game neither crashes nor writes what its own
// loader would refuse.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "core/GameData.h"
#include "platform/engine/Log.h"
#include "platform/storage/PreferencesStore.h"

namespace {

PreferencesStore& Store() {
    static const bool opened = [] {
        const auto folder = std::filesystem::temp_directory_path() /
                            ("tavoro-fuzz-game-data-" + std::to_string(getpid()));
        return PreferencesStore::OpenMain(folder);
    }();
    if (!opened) std::abort();
    return PreferencesStore::Main();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static LogCapture log;
    log.Clear();
    PreferencesStore& store = Store();
    store.DeleteKey(GameData::kBackupKey);
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!store.SetString(GameData::kStoreKey, text)) std::abort();

    GameData loaded;
    loaded.LoadData();
    if (!loaded.SaveData()) std::abort();
    log.Clear();
    GameData reloaded;
    reloaded.LoadData();
    if (!(reloaded == loaded) || !log.Lines().empty()) std::abort();
    return 0;
}
