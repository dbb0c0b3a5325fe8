// Any stored text loads into a record that saves to a text which loads back equal and whole:
// whatever a hostile or damaged store holds, the game neither crashes nor writes what its own
// loader would refuse. The texts are read as LoadData reads the store's, without the store, so
// each input costs its parsing alone rather than three commits to a database.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameData.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The lines said of broken members are kept from the fuzzer's output.
    static LogCapture log;
    log.Clear();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> unread;
    const GameData loaded = GameData::FromStoredText(text, unread);
    const std::string saved = loaded.ToJsonText();
    std::vector<std::string> unreadAgain;
    const GameData reloaded = GameData::FromStoredText(saved, unreadAgain);
    if (!(reloaded == loaded) || !unreadAgain.empty() || reloaded.ToJsonText() != saved) {
        std::abort();
    }
    return 0;
}
