/*
 * Turns a list of command-line words, or the query of a web page's address, into a CommandLine, or
 * into one line saying what was refused. Both ways in share one parser: ParsePageQuery rewrites
 * the query as command-line words and hands them to ParseCommandLine, so numbers and ranges are
 * checked in a single place. ParseCommandLine first reads the words one by one, looking up options
 * that take a value in a table of setters, and then checks the combinations, which therefore do
 * not depend on the order of the words. The first error ends the parse and no options are returned
 * with it. FramesToRun later turns the accepted options into a frame count, with the same rounding
 * the parser used for its limit.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>

#include "services/NetworkSettings.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// "-1.5", "2e-3", ".5": the decimal form std::from_chars reads, with no "+", space or
// hexadecimal, and no infinity or NaN.
bool IsDecimal(const std::string& text) {
    // Digits on both sides of the point share one count, so "5." and ".5" pass while "." and "-"
    // are refused.
    std::size_t i = 0, digits = 0;
    if (i < text.size() && text[i] == '-') ++i;
    for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i) ++digits;
    }
    if (digits == 0) return false;
    // An exponent needs a digit of its own: "2e" and "2e-" are refused here.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i) ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    // Whatever is left unread, as the "s" of "10s", makes the text no number.
    return i == text.size();
}

// The whole text as one number. A fraction is read with strtof once the text is known to be a
// plain decimal, since the page's standard library has no std::from_chars for floating point.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    // The type picks the branch at compile time. In the integer branch "12x" already leaves 12 in
    // out before false is returned, so a caller must not use out after a failure.
    if constexpr (std::is_same_v<T, float>) {
        if (!IsDecimal(text)) return false;
        // strtof sets errno on a range error but does not clear it on success, so an older ERANGE
        // would otherwise refuse a good number. A value too large for a float, such as 1e39, is
        // refused through it.
        errno = 0;
        const float value = std::strtof(text.c_str(), nullptr);
        if (errno == ERANGE) return false;
        out = value;
        return true;
    } else {
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        // The number must fit the type and reach the end of the text: for a 32-bit unsigned seed,
        // "4294967296" fails on range, "-1" on its sign and "7 " on the space left over.
        return ec == std::errc() && ptr == end;
    }
}

// In double, so a count too large for an int is still seen as too large.
double SecondsAsFrames(float seconds, float dt) {
    // A part of a frame counts as a whole one, but float error must not add a frame. With dt 0.01,
    // stored slightly below that, 1 second divides to about 100.000002; taking 1e-4 off first
    // gives 100 frames where ceil alone would give 101.
    return std::ceil(static_cast<double>(seconds) / static_cast<double>(dt) - 1e-4);
}

// "WIDTHxHEIGHT", each from 100 to 4096 pixels.
bool ParseWindowSize(const std::string& text, CommandLine& c) {
    constexpr int kSmallest = 100;
    constexpr int kLargest = 4096;
    // Splits at the first "x": "800x500" gives 800 and 500, while "800x500x2" leaves "500x2" as
    // the height, which ParseNumber refuses. An empty side is refused the same way.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int width = 0, height = 0;
    if (!ParseNumber(text.substr(0, x), width) || !ParseNumber(text.substr(x + 1), height)) {
        return false;
    }
    if (width < kSmallest || width > kLargest || height < kSmallest || height > kLargest) {
        return false;
    }
    // Both sizes are stored together, once each has passed its range.
    c.windowWidth = width;
    c.windowHeight = height;
    return true;
}

using ValueSetter = std::function<bool(CommandLine&, const std::string&)>;

// Maps each option that takes a value to the setter that checks and stores it; false from a setter
// becomes ParseCommandLine's "bad value" error. Some setters write to the CommandLine before they
// check, which works because a refused one is dropped whole. The table is built on the first call
// and not changed afterwards, so iterators into it stay valid between calls.
const std::map<std::string, ValueSetter>& ValueOptions() {
    static const std::map<std::string, ValueSetter> options = {
        {"--data-dir",
         [](CommandLine& c, const std::string& v) {
             c.dataDir = v;
             return !v.empty();
         }},
        {"--seed",
         [](CommandLine& c, const std::string& v) {
             std::uint32_t seed = 0;
             if (!ParseNumber(v, seed)) return false;
             c.seed = seed;
             return true;
         }},
        {"--screenshot",
         [](CommandLine& c, const std::string& v) {
             c.screenshot = v;
             return !v.empty();
         }},
        {"--record",
         [](CommandLine& c, const std::string& v) {
             c.record = v;
             return !v.empty();
         }},
        {"--replay",
         [](CommandLine& c, const std::string& v) {
             c.replay = v;
             return !v.empty();
         }},
        {"--scene", [](CommandLine& c,
                       const std::string& v) { return ParseNumber(v, c.scene) && c.scene >= 0; }},
        {"--frames",
         [](CommandLine& c, const std::string& v) {
             int n = 0;
             if (!ParseNumber(v, n) || n < 0 || n > CommandLine::kMaxFrames) return false;
             c.frames = n;
             return true;
         }},
        {"--seconds",
         [](CommandLine& c, const std::string& v) {
             float s = 0;
             if (!ParseNumber(v, s) || !std::isfinite(s) || s < 0) return false;
             c.seconds = s;
             return true;
         }},
        {"--soak",
         [](CommandLine& c, const std::string& v) {
             int n = 0;
             if (!ParseNumber(v, n) || n < 1 || n > CommandLine::kMaxSoakLevels) return false;
             c.soakLevels = n;
             return true;
         }},
        {"--window", [](CommandLine& c, const std::string& v) { return ParseWindowSize(v, c); }},
        {"--content-server",
         [](CommandLine& c, const std::string& v) {
             // The result is an optional, so an address that was refused is told from an empty one
             // that was accepted; only the first is a bad value.
             c.contentServer = NetworkSettings::Address(v, /*emptyAllowed=*/true);
             return c.contentServer.has_value();
         }},
        {"--store-url",
         [](CommandLine& c, const std::string& v) {
             c.storeUrl = NetworkSettings::Address(v, /*emptyAllowed=*/false);
             return c.storeUrl.has_value();
         }},
        {"--dt",
         [](CommandLine& c, const std::string& v) {
             return ParseNumber(v, c.dt) && std::isfinite(c.dt) && c.dt > 0 && c.dt <= 1;
         }},
    };
    return options;
}

// What a replay's own recording decides, which its command line may not say again.
std::string ReplayConflict(const CommandLine& c, const std::vector<std::string>& args) {
    if (!c.record.empty()) return "give --record or --replay, not both";
    if (c.dataDir.empty()) {
        return "--replay needs --data-dir DIR: a new folder for the recorded record, so a "
               "player's own is never overwritten";
    }
    // Looks through the words themselves, since an option given with its default value, such as
    // "--scene 0", leaves the same CommandLine as one not given. --headless is not in the list: a
    // replay can run either way.
    for (const char* decided : {"--seed", "--scene", "--dt", "--autoplay", "--frames", "--seconds",
                                "--soak", "--screenshot", "--window"}) {
        if (std::find(args.begin(), args.end(), decided) != args.end()) {
            return std::string("--replay plays what its recording says; leave out ") + decided;
        }
    }
    return {};
}

}  // namespace

// Reads the words from left to right, then checks what only the whole line can show. An option
// given twice keeps its last value.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            // Does not end the parse: a bad word elsewhere on the line is still reported in place
            // of the usage text.
            options.help = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--frame-report") {
            options.frameReport = true;
        } else if (arg == "--realtime") {
            options.realtime = true;
        } else if (auto it = ValueOptions().find(arg); it != ValueOptions().end()) {
            if (i + 1 >= args.size()) return {std::nullopt, arg + " needs a value"};
            // The next word is the value whatever it looks like, so "--dt -1" reaches the setter,
            // which refuses it. The step on i keeps the word from being read again as an option.
            const std::string& value = args[++i];
            if (!it->second(options, value)) {
                return {std::nullopt, "bad value for " + arg + ": '" + value + "'"};
            }
        } else {
            return {std::nullopt, "unknown argument '" + arg + "' (try --help)"};
        }
    }
    if (options.frames && options.seconds) {
        return {std::nullopt, "give --frames or --seconds, not both"};
    }
    // Checked after the loop because the count depends on --dt, which may come after --seconds.
    // FramesToRun relies on this limit when it narrows the count to an int.
    if (options.seconds &&
        SecondsAsFrames(*options.seconds, options.dt) > CommandLine::kMaxFrames) {
        return {std::nullopt, "--seconds asks for more than " +
                                  std::to_string(CommandLine::kMaxFrames) + " frames"};
    }
    if (options.realtime && (!options.headless || options.soakLevels)) {
        return {std::nullopt, "--realtime paces a headless run; give it with --headless"};
    }
    if (options.headless && !options.screenshot.empty()) {
        return {std::nullopt, "--screenshot draws in a window; leave out --headless"};
    }
    // ParseWindowSize stores nothing below 100, so a width above 0 shows that --window was given.
    if (options.headless && options.windowWidth > 0) {
        return {std::nullopt, "--window sizes a window; leave out --headless"};
    }
    if (!options.replay.empty()) {
        if (std::string conflict = ReplayConflict(options, args); !conflict.empty()) {
            return {std::nullopt, conflict};
        }
    }
    if (!options.record.empty() && options.soakLevels) {
        return {std::nullopt, "--soak plays many runs; --record records one"};
    }
    return {options, ""};
}

namespace {

// The digit's value from 0 to 15, or -1 for a character that is not hexadecimal.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%2F" as "/" and "+" as a space, as a form writes them; nullopt for a broken escape.
std::optional<std::string> PercentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] != '%') {
            decoded += text[i];
        } else {
            // Both digits must lie inside the text, so "%2" at its end is refused. In "%2F" high
            // is 2 and low is 15, which makes 47, the code of "/". A failed high digit sets low to
            // -1 as well, so one test covers both.
            const int high = i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
            const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
            if (low < 0) return std::nullopt;
            decoded += static_cast<char>(high * 16 + low);
            // Passes the two digits; the loop's own step passes the "%".
            i += 2;
        }
    }
    return decoded;
}

// The switches a page's address may turn on. Together with OfferedValue this is the full list for
// a page: an option named in neither, such as data-dir or record, is refused even though the
// command line knows it.
bool OfferedFlag(const std::string& name) {
    return name == "autoplay" || name == "frame-report";
}

bool OfferedValue(const std::string& name) {
    static const char* const names[] = {"seed", "scene",          "frames",   "seconds",
                                        "dt",   "content-server", "store-url"};
    for (const char* offered : names) {
        if (name == offered) return true;
    }
    return false;
}

// Adds one name=value pair of the query as command-line words; an error line when refused.
std::string AddPageOption(const std::string& name, const std::optional<std::string>& value,
                          std::vector<std::string>& words) {
    if (OfferedFlag(name)) {
        // A bare "autoplay", "autoplay=" and "autoplay=1" all turn the flag on; "autoplay=0" is
        // accepted and adds no word.
        if (!value || value->empty() || *value == "1") {
            words.push_back("--" + name);
        } else if (*value != "0") {
            return "bad value for " + name + ": '" + *value + "' (give 1 or 0)";
        }
        return {};
    }
    if (!OfferedValue(name)) return "the page has no option '" + name + "'";
    if (!value) return name + " needs a value (" + name + "=...)";
    // Name and value go in as two words, so ParseCommandLine takes the second as a value even if
    // it looks like an option: "seed=--headless" ends as a bad value for --seed.
    words.push_back("--" + name);
    words.push_back(*value);
    return {};
}

}  // namespace

// Splits at "&" and "=" before decoding, so an escaped "%26" or "%3D" stays part of its name or
// value. "?seed=7&autoplay" becomes the words --seed, 7 and --autoplay.
ParseResult ParsePageQuery(std::string_view query) {
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    std::vector<std::string> words;
    while (!query.empty()) {
        // Without another "&", find gives npos and the pair runs to the end of the query. The cut
        // below is limited in the same way, since remove_prefix may not go past the end.
        const std::size_t end = std::min(query.find('&'), query.size());
        const std::string_view pair = query.substr(0, end);
        query.remove_prefix(std::min(end + 1, query.size()));
        if (pair.empty()) continue;
        // Only the first "=" divides the pair; later ones belong to the value. Without one, value
        // stays nullopt, which AddPageOption tells apart from an empty value.
        const std::size_t equals = pair.find('=');
        const std::optional<std::string> name = PercentDecoded(pair.substr(0, equals));
        std::optional<std::string> value;
        if (equals != std::string_view::npos) {
            value = PercentDecoded(pair.substr(equals + 1));
            if (!value) return {std::nullopt, "a broken %-escape in '" + std::string(pair) + "'"};
        }
        if (!name) return {std::nullopt, "a broken %-escape in '" + std::string(pair) + "'"};
        const std::string refused = AddPageOption(*name, value, words);
        if (!refused.empty()) return {std::nullopt, refused};
    }
    ParseResult parsed = ParseCommandLine(words);
    // The command line's words in its answer are the page's names.
    if (!parsed.options) parsed.error = "in the page's address: " + parsed.error;
    return parsed;
}

// An explicit count wins, even 0, since the optional is tested for being set and not for its
// number. Seconds round up: 0.05 at a dt of 0.02 is 2.5 frames, so 3 are run.
int FramesToRun(const CommandLine& options, int fallback) {
    if (options.frames) return *options.frames;
    if (options.seconds) return static_cast<int>(SecondsAsFrames(*options.seconds, options.dt));
    return fallback;
}

// The limits and the exit code are typed out in this text, so a change to kMaxFrames,
// kMaxSoakLevels or kReplayDepartsExitCode has to be repeated here.
const char* UsageText() {
    return "usage: tavoro [--headless] [options]\n"
           "  (no --headless)   play in a window, the mouse as the finger\n"
           "  --headless        run without a window and print the log\n"
           "  --screenshot FILE run the frames in a window, then write the last one as a PNG\n"
           "  --window WxH      open the window W x H pixels large (as 800x500)\n"
           "  --data-dir DIR    keep the save record and leaderboards in DIR\n"
           "  --seed N          seed the random generator (default: a fresh seed every launch,\n"
           "                    written in the log as \"seed N\" so the run can be replayed)\n"
           "  --scene N         start at scene N of the scene list (default 0)\n"
           "  --frames N        run N frames (at most 100000000), then stop\n"
           "  --seconds S       run S seconds of frames, then stop\n"
           "  --dt SECONDS      frame time of a headless frame (default 1/60)\n"
           "  --realtime        headless, run frames no faster than their frame time, so\n"
           "                    downloads and other waits take as long as in a window\n"
           "  --content-server URL  the server of the cross-promotion catalogue (\"\" for none)\n"
           "  --store-url URL   the store whose pages the promoted games open\n"
           "  --autoplay        let the built-in player play Bakiak through the pointer\n"
           "  --record FILE     write the run (its seed, its starting record and every\n"
           "                    frame's input) to FILE as a replay, as it goes\n"
           "  --replay FILE     play a replay back, headless or in the window to watch it,\n"
           "                    from its recorded record in --data-dir DIR (a new folder);\n"
           "                    exits 4 where the run departs from the recording\n"
           "  --soak N          headless, let every game's bot play N levels (at most 1000000)\n"
           "                    and report the heap at the start and the end\n"
           "  --frame-report    at the end, log the frames over 16.7 ms after the first second\n"
           "                    and the peak memory; headless, the frame's and the bot's\n"
           "                    times and the frame's allocations\n"
           "  --help            show this text\n";
}
