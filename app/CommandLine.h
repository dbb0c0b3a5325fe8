#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the command line asks for.
struct CommandLine {
    bool headless = false;
    bool help = false;
    bool autoplay = false;
    bool frameReport = false;          // log the slow frames and the peak memory at the end
    std::string dataDir;               // empty: the user's data folder
    std::filesystem::path screenshot;  // empty: no picture
    std::uint32_t seed = 1;
    int scene = 0;
    std::optional<int> frames;
    std::optional<float> seconds;
    float dt = 1.0f / 60.0f;
    // The window's size in pixels; 0 by 0 lets the window pick its own.
    int windowWidth = 0;
    int windowHeight = 0;
    std::optional<std::string> contentServer;  // "" for none
    std::optional<std::string> storeUrl;
};

struct ParseResult {
    std::optional<CommandLine> options;
    std::string error;  // one line, set when options is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();
