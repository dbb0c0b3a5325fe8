#pragma once

#include <filesystem>

// Where the game keeps what must survive a restart: $XDG_DATA_HOME/tavoro, else
// $HOME/.local/share/tavoro, unless the command line chose another folder.
class DataFolder {
public:
    // The folder in use, created when missing. A folder that cannot be created is still
    // returned, after an error line; whatever opens a file in it reports its own failure.
    static std::filesystem::path Get();
    // Uses `folder` from now on (made absolute, so a later change of working folder does not
    // move it); an empty path goes back to the default.
    static void Set(const std::filesystem::path& folder);

    // The default for the given environment values (either may be null). The XDG value counts
    // only when it is an absolute path, as the XDG rules say; with neither usable the result
    // is empty.
    static std::filesystem::path DefaultFor(const char* xdgDataHome, const char* home);
};
