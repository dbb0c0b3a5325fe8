#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// The file `relative` names inside `root`, or none when the name could lead anywhere else: it
// must be a relative path of plain names (letters, digits, space, '.', '-', '_') joined by '/',
// with no empty, "." or ".." step, no root, drive or backslash, and no step already on disk
// that is a symbolic link; `root` itself must not be a link either (the folders above it are
// the player's own choice). Names from outside the game (a downloaded catalogue) go through
// here before anything is looked up, written or read.
std::optional<std::filesystem::path> ContainedPath(const std::filesystem::path& root,
                                                   std::string_view relative);
