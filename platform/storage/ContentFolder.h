#pragma once

#include <filesystem>

// Where a shipped content file (levels, skins) lives: under $TAVORO_CONTENT_DIR if set, else
// under $TAVORO_SOURCE_DIR/content, else the nearest "content" folder holding it upward from
// the working folder, else the content folder of the source tree the game was built from.
std::filesystem::path ContentPath(const std::filesystem::path& relative);
