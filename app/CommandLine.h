#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the command line asks for.
struct CommandLine {
    // The most frames one run may ask for: over 19 days of play at 60 frames a second, and far
    // from where a count of frames would no longer fit its type.
    static constexpr int kMaxFrames = 100'000'000;
    static constexpr int kMaxSoakLevels = 1'000'000;

    bool headless = false;
    bool help = false;
    bool autoplay = false;
    bool frameReport = false;           // log the slow frames and the peak memory at the end
    bool realtime = false;              // headless frames no faster than their frame time
    std::string dataDir;                // empty: the user's data folder
    std::filesystem::path screenshot;   // empty: no picture
    std::filesystem::path record;       // --record: the replay written as the run goes
    std::filesystem::path replay;       // --replay: the replay played back
    std::optional<std::uint32_t> seed;  // none: a fresh seed every launch
    int scene = 0;
    std::optional<int> frames;
    std::optional<float> seconds;
    std::optional<int> soakLevels;  // --soak: levels of each game with a bot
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
// A page's query string ("scene=2&autoplay=1&seed=3", with or without its "?") as the command
// line's options of the same names, percent-decoded. A flag is on as "autoplay", "autoplay=1"
// or "autoplay=", off as "autoplay=0". A page offers what a link may ask for: no data folder
// (its own is the browser's), no headless run, screenshot, window size, soak or help.
ParseResult ParsePageQuery(std::string_view query);
// The frames --frames or --seconds asks for, or fallback when neither is given.
int FramesToRun(const CommandLine& options, int fallback);
const char* UsageText();
