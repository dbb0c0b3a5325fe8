#pragma once

#include <filesystem>
#include <string>

#include "platform/replay/Replay.h"

// The data folder a replay plays in: a new or empty one, or one an earlier replay played in (it
// holds the mark kMarkFile), never a player's own, whose progress the replay would overwrite.
// Before the session opens it, what an earlier replay left there goes, and the store is given
// the recorded one.
namespace ReplayFolder {

inline constexpr const char* kMarkFile = "replayed-here";

// False, with error saying why in one line, when the folder is not one a replay may use or its
// store cannot be written.
bool Prepare(const std::filesystem::path& folder, const StoredEntries& stored, std::string& error);

}  // namespace ReplayFolder
