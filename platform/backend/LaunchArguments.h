#pragma once

#include <optional>
#include <string>
#include <vector>

// What the program was started with: on the desktop the command line's words; in a page its
// address's query string ("scene=2&autoplay=1"), which names the same options.
struct LaunchArguments {
    std::vector<std::string> words;
    std::optional<std::string> pageQuery;

    static LaunchArguments Of(int argc, char** argv);
};
