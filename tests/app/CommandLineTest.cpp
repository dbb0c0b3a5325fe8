/*
 * Checks how command lines and page queries become options, which values are refused and with what
 * kind of message. Both parsers return a ParseResult holding either options or an error, so the
 * tests assert on the options before reading through them. The accepted and refused tables belong
 * together: several refused cases sit just past a limit that an accepted case reaches.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    const ParseResult r =
        ParseCommandLine({"--headless", "--data-dir", "/tmp/x", "--seed", "9", "--scene", "2",
                          "--seconds", "12.5", "--dt", "0.02", "--autoplay"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->headless);
    EXPECT_TRUE(r.options->autoplay);
    EXPECT_EQ(r.options->dataDir, "/tmp/x");
    EXPECT_EQ(r.options->seed, 9u);
    EXPECT_EQ(r.options->scene, 2);
    // 12.5 has an exact binary form, so plain equality holds; 0.02 has none, hence the tolerant
    // comparison for dt below.
    EXPECT_EQ(r.options->seconds, 12.5f);
    // The run length was given in seconds, and frames stays unset instead of being filled in from
    // it.
    EXPECT_FALSE(r.options->frames);
    EXPECT_FLOAT_EQ(r.options->dt, 0.02f);
    EXPECT_FALSE(r.options->soakLevels);
    EXPECT_EQ(ParseCommandLine({"--soak", "10000"}).options->soakLevels, 10000);
    EXPECT_FALSE(r.options->realtime);
    // Real time is accepted together with --headless; on its own it is among the refused cases
    // below.
    EXPECT_TRUE(ParseCommandLine({"--headless", "--realtime"}).options->realtime);

    const ParseResult recorded = ParseCommandLine({"--headless", "--record", "run.replay"});
    ASSERT_TRUE(recorded.options) << recorded.error;
    EXPECT_EQ(recorded.options->record, "run.replay");
    // A replay is given a data folder here because without one it is refused.
    const ParseResult replayed =
        ParseCommandLine({"--replay", "run.replay", "--data-dir", "/tmp/y", "--frame-report"});
    ASSERT_TRUE(replayed.options) << replayed.error;
    EXPECT_EQ(replayed.options->replay, "run.replay");

    const ParseResult window = ParseCommandLine({"--window", "800x500", "--frames", "3"});
    ASSERT_TRUE(window.options) << window.error;
    EXPECT_EQ(window.options->windowWidth, 800);
    EXPECT_EQ(window.options->windowHeight, 500);
}

TEST(CommandLineTest, BadArgumentsGetOneLineErrors) {
    // Some of these fail on the resulting frame count, not on their form. 1700000 seconds at 0.01
    // each would be 170000000 frames, over the limit of 100000000, and 100000001 is one past it.
    // Others combine options that are valid alone, such as --frames with --seconds, or a replay
    // with a seed.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "-3"},
        {"--frames", "ten"},
        {"--seed", "-1"},
        {"--dt", "0"},
        {"--dt", "nan"},
        {"--scene", "1.5"},
        {"--seconds", "inf"},
        {"--data-dir", ""},
        {"--frames", "5", "--seconds", "2"},
        {"--frames", "100000001"},
        {"--frames", "99999999999"},
        {"--seconds", "36000000"},
        {"--seconds", "1700000", "--dt", "0.01"},
        {"--soak", "0"},
        {"--soak", "1000001"},
        {"--soak", "many"},
        {"--window", "800"},
        {"--window", "800x"},
        {"--window", "20x500"},
        {"--window", "800x500x2"},
        {"--window", "300x900", "--headless"},
        {"--content-server", "ftp://files.example.com"},
        {"--content-server", "127.0.0.1:8080"},
        {"--store-url", ""},
        {"--store-url", "file:///etc"},
        {"--realtime"},
        {"--realtime", "--soak", "5"},
        {"--record", ""},
        {"--record", "a.replay", "--soak", "5"},
        {"--replay", "a.replay"},
        {"--replay", "a.replay", "--data-dir", "/tmp/x", "--record", "b.replay"},
        {"--replay", "a.replay", "--data-dir", "/tmp/x", "--seed", "3"},
        {"--replay", "a.replay", "--data-dir", "/tmp/x", "--autoplay"},
        {"--replay", "a.replay", "--data-dir", "/tmp/x", "--frames", "10"},
    };
    for (const auto& args : cases) {
        const ParseResult r = ParseCommandLine(args);
        EXPECT_FALSE(r.options) << args.front();
        EXPECT_FALSE(r.error.empty());
        // The message has to fit on one line, so not even a trailing newline is allowed.
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

TEST(CommandLineTest, FramesComeFromFramesOrSecondsUpToTheLimit) {
    struct Case {
        std::vector<std::string> args;
        int frames;
    };
    // The empty command line falls back to the 600 passed to FramesToRun. Two seconds at the
    // default step give 120 frames, and a part of a frame counts as a whole one: 1 / 0.3 is 3.33,
    // so 4. The last two rows land exactly on the limit, 25000000 / 0.25 being 100000000, and must
    // still pass.
    const std::vector<Case> cases = {
        {{}, 600},
        {{"--frames", "42"}, 42},
        {{"--seconds", "2"}, 120},
        {{"--seconds", "1", "--dt", "0.3"}, 4},
        {{"--frames", "100000000"}, CommandLine::kMaxFrames},
        {{"--seconds", "25000000", "--dt", "0.25"}, CommandLine::kMaxFrames},
    };
    for (const Case& c : cases) {
        const ParseResult r = ParseCommandLine(c.args);
        ASSERT_TRUE(r.options) << r.error;
        EXPECT_EQ(FramesToRun(*r.options, 600), c.frames);
    }
}

TEST(CommandLineTest, NetworkAddressesAreWebAddressesWithoutATrailingSlash) {
    const ParseResult r = ParseCommandLine(
        {"--content-server", "http://127.0.0.1:8080/", "--store-url", "https://store.example.com"});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->contentServer, "http://127.0.0.1:8080");
    EXPECT_EQ(r.options->storeUrl, "https://store.example.com");
    // An empty content server is a valid setting and differs from leaving the option out, which
    // the last check shows as unset. An empty store address, by contrast, is refused.
    const ParseResult none = ParseCommandLine({"--content-server", ""});
    ASSERT_TRUE(none.options) << none.error;
    EXPECT_EQ(none.options->contentServer, "");
    EXPECT_FALSE(ParseCommandLine({}).options->contentServer);
}

// Without --seed the session draws a fresh seed at every launch; the page takes the same rule.
TEST(CommandLineTest, OnlyAGivenSeedIsFixed) {
    EXPECT_FALSE(ParseCommandLine({}).options->seed);
    EXPECT_FALSE(ParsePageQuery("?scene=2").options->seed);
    // Zero is a seed like any other and must not be taken for "none given".
    EXPECT_EQ(ParseCommandLine({"--seed", "0"}).options->seed, 0u);
    // This is the largest 32-bit unsigned value; the next one has to be refused, not wrapped round
    // to 0.
    EXPECT_EQ(ParseCommandLine({"--seed", "4294967295"}).options->seed, 4294967295u);
    EXPECT_FALSE(ParseCommandLine({"--seed", "4294967296"}).options);
}

}  // namespace

TEST(PageQueryTest, ThePageTakesTheCommandLinesNames) {
    const ParseResult r = ParsePageQuery("?scene=2&autoplay=1&seed=3&seconds=1.5&dt=0.02");
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->scene, 2);
    EXPECT_TRUE(r.options->autoplay);
    EXPECT_EQ(r.options->seed, 3u);
    EXPECT_EQ(r.options->seconds, 1.5f);
    EXPECT_FLOAT_EQ(r.options->dt, 0.02f);
    EXPECT_FALSE(r.options->headless);

    // A bare name or an empty value turns the switch on and 0 turns it off; other words, such as
    // "yes", are refused in the next test.
    EXPECT_TRUE(ParsePageQuery("autoplay").options->autoplay);
    EXPECT_TRUE(ParsePageQuery("autoplay=").options->autoplay);
    EXPECT_FALSE(ParsePageQuery("autoplay=0").options->autoplay);
    // Empty pieces between separators are skipped.
    EXPECT_EQ(ParsePageQuery("frames=30&&").options->frames, 30);
    EXPECT_TRUE(ParsePageQuery("").options);
    // Values are percent-decoded: %3A is a colon and %2F a slash.
    EXPECT_EQ(*ParsePageQuery("store-url=https%3A%2F%2Fshop.example.com%2Fgames").options->storeUrl,
              "https://shop.example.com/games");
}

TEST(PageQueryTest, WhatAPageDoesNotOfferIsRefusedInOneLine) {
    // Besides options the page lacks, the list holds bad values for options it has: "scene"
    // without a number, and "%2", an escape cut short after one digit.
    const std::vector<std::string> cases = {
        "data-dir=/tmp",  // the page's data folder is the browser's
        "headless=1",
        "screenshot=x.png",
        "soak=5",
        "window=800x500",
        "help",
        "bogus=1",
        "autoplay=yes",
        "scene",
        "frames=ten",
        "seconds=inf",
        "dt=0",
        "scene=%2",
        "frames=5&seconds=2",
    };
    for (const std::string& query : cases) {
        const ParseResult r = ParsePageQuery(query);
        EXPECT_FALSE(r.options) << query;
        EXPECT_FALSE(r.error.empty()) << query;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << query;
    }
}

TEST(CommandLineTest, FractionsAreReadAsPlainDecimalsOnly) {
    // The exponent and a missing leading zero are fine, but a plus sign, surrounding spaces,
    // hexadecimal and a decimal comma are not, although common library parsers accept some of
    // these. 1e99 is well formed and refused for its size.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"0.5", true}, {".5", true},  {"2", true},     {"1e-2", true},   {"2.5E1", true},
        {"+1", false}, {" 1", false}, {"1 ", false},   {"0x1p3", false}, {"1e", false},
        {"-", false},  {".", false},  {"1e99", false}, {"1,5", false},
    };
    for (const auto& [text, accepted] : cases) {
        EXPECT_EQ(ParseCommandLine({"--seconds", text}).options.has_value(), accepted) << text;
    }
}
