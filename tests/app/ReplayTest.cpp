/*
 * Runs the game program as a child process to record runs with --record and play them back with
 * --replay, then judges each playback by its exit code, its output and the entries left in the
 * data folder. Each test has one temp folder, in which the recorded run's data, the replay file
 * and the playback's data lie side by side. The tests open a store only while no program is using
 * its folder. A playback exits 0 when it matches, 2 when the file or the data folder is refused
 * and 4 when the run departs from its recording.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/replay/ReplayReader.h"
#include "platform/replay/ReplayWriter.h"
#include "platform/storage/PreferencesStore.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kBakiakScene = 2;
constexpr int kBalapKarungScene = 4;

// `code` is empty when the program has not ended within the time Play allows. An empty code never
// equals a number, so a run that hangs fails the same checks as one with a bad exit.
struct Finished {
    std::optional<int> code;
    std::string output;
};

// Waits at most 180 seconds for the program to end. `name` also names the output file, so runs
// that share a folder need different names. A failed start is marked with EXPECT, since gtest's
// ASSERT can only return from a void function.
Finished Play(const TempFolder& folder, const std::string& name,
              const std::vector<std::string>& args) {
    ChildProcess game(TavoroProgram(), args, folder.path() / (name + ".out"));
    EXPECT_TRUE(game.started());
    Finished run;
    run.code = game.Wait(180.0);
    run.output = game.Output();
    return run;
}

// The store's keys and values as the folder holds them.
StoredEntries StoredIn(const std::filesystem::path& folder) {
    PreferencesStore store;
    EXPECT_TRUE(store.Open(folder));
    std::string why;
    std::optional<StoredEntries> entries = store.AllEntries(why);
    store.Close();
    EXPECT_TRUE(entries) << why;
    // A store that can't be read gives an empty list, but the EXPECT above has failed by then, so
    // two unreadable stores can't pass as equal.
    return entries ? *entries : StoredEntries{};
}

// The log without the lines of the recording and the replay themselves.
std::string GameLines(const std::string& output) {
    std::istringstream lines(output);
    std::string kept, line;
    while (std::getline(lines, line)) {
        // Searching backwards from position 0 matches only at the start of the line, so a game
        // line that has `replay: ` further in is kept.
        if (line.rfind("record: ", 0) == 0 || line.rfind("replay: ", 0) == 0) continue;
        kept += line + "\n";
    }
    return kept;
}

// The arguments for a headless playback. Scene, seed and bot are not given, because the replay
// file brings the run's start and its input.
std::vector<std::string> Replay(const std::filesystem::path& file,
                                const std::filesystem::path& folder) {
    return {"--headless", "--replay", file.string(), "--data-dir", folder.string()};
}

// The Bakiak bot's level, recorded headless, played back into a new folder: the same log, and
// the same stored record, byte for byte.
TEST(ReplayTest, AHeadlessBotRunReplaysToTheSameRecord) {
    const TempFolder folder;
    const std::filesystem::path file = folder.path() / "bakiak.replay";
    const Finished recorded =
        Play(folder, "recorded",
             {"--headless", "--scene", std::to_string(kBakiakScene), "--autoplay", "--seconds",
              "30", "--seed", "11", "--data-dir", (folder.path() / "played").string(), "--record",
              file.string()});
    ASSERT_EQ(recorded.code, 0) << recorded.output;
    ASSERT_NE(recorded.output.find("bakiak level 1: "), std::string::npos) << recorded.output;

    const Finished replayed = Play(folder, "replayed", Replay(file, folder.path() / "replayed"));
    EXPECT_EQ(replayed.code, 0) << replayed.output;
    // 30 seconds at 60 frames a second make 1800 frames.
    EXPECT_NE(replayed.output.find("1800 frames played as recorded; the stored record is the "
                                   "recorded one, byte for byte"),
              std::string::npos)
        << replayed.output;
    EXPECT_EQ(GameLines(replayed.output), GameLines(recorded.output));
    const StoredEntries played = StoredIn(folder.path() / "played");
    EXPECT_EQ(StoredIn(folder.path() / "replayed"), played);
    // Two stores in which nothing had happened would be equal too, so this asks that the recorded
    // run did store a new level index.
    EXPECT_NE(played.at(0).second.find("\"BakiakLevelIdx\":2"), std::string::npos);

    // The same folder again: what the first replay left there is cleared, not played on from.
    const Finished again = Play(folder, "again", Replay(file, folder.path() / "replayed"));
    EXPECT_EQ(again.code, 0) << again.output;
    EXPECT_EQ(StoredIn(folder.path() / "replayed"), played);
}

// A player's own progress in a window, with its real frame times, replays headless.
TEST(ReplayTest, ARunRecordedInTheWindowReplaysHeadless) {
    const TempFolder folder;
    const std::filesystem::path file = folder.path() / "window.replay";
    const Finished recorded = Play(
        folder, "recorded",
        {"--scene", std::to_string(kBalapKarungScene), "--autoplay", "--frames", "900", "--seed",
         "3", "--data-dir", (folder.path() / "played").string(), "--record", file.string()});
    // Both the exit code and the words are needed to skip: a program that exits 1 for another
    // reason still fails the check below.
    if (recorded.code == 1 && recorded.output.find("no display") != std::string::npos) {
        GTEST_SKIP() << "no display; run under xvfb-run";
    }
    ASSERT_EQ(recorded.code, 0) << recorded.output;
    const Finished replayed = Play(folder, "replayed", Replay(file, folder.path() / "replayed"));
    EXPECT_EQ(replayed.code, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("byte for byte"), std::string::npos) << replayed.output;
    EXPECT_EQ(StoredIn(folder.path() / "replayed"), StoredIn(folder.path() / "played"));
}

// The replay's bytes again, with the first press (down to up) left out from frame `from` on.
std::string WithoutFirstPress(ReplayReader reader, std::uint64_t& from) {
    std::string bytes = ReplayWriter::Start(reader.start());
    // One writer takes the frames from first to last, the changed ones included, while Start,
    // Check and End are static and need no writer.
    ReplayWriter writer(reader.start());
    std::uint8_t item[ReplayWriter::kMaxCheckBytes];
    std::uint64_t frame = 0;
    bool inPress = false, pressed = false;
    for (ReplayReader::Item next = reader.Next(); next != ReplayReader::Item::Over;
         next = reader.Next()) {
        // The end and the checks are written as they were recorded, so they still describe the run
        // with the press in it. That mismatch is what the playback has to notice.
        if (next == ReplayReader::Item::End) {
            bytes += ReplayWriter::End(*reader.end());
        } else if (next == ReplayReader::Item::Check) {
            bytes.append(reinterpret_cast<const char*>(item),
                         ReplayWriter::Check(reader.check(), item));
        } else {
            ReplayFrame changed = reader.frame();
            // `pressed` stays set after the first press, so later ones pass through unchanged.
            // `from` counts from 0: a value of 130 means the 131st frame.
            if (changed.down && !pressed) {
                pressed = inPress = true;
                from = frame;
            }
            if (inPress) {
                // The frame that carries `up` ends the press but is itself still cleared. With
                // down in frame 130 and up in frame 135, frames 130 to 135 lose their button state
                // and 136 is written as it was. A press and release within one frame clears just
                // that frame. The pointer's position is kept throughout.
                inPress = !changed.up;
                changed.down = changed.up = changed.held = false;
            }
            bytes.append(reinterpret_cast<const char*>(item), writer.Frame(changed, item));
            ++frame;
        }
    }
    return bytes;
}

// A recording whose input was changed departs at the first check after the change, and says
// which it is and what differs.
TEST(ReplayTest, AChangedInputDepartsAtTheFirstCheckAfterIt) {
    const TempFolder folder;
    const std::filesystem::path file = folder.path() / "bakiak.replay";
    const Finished recorded =
        Play(folder, "recorded",
             {"--headless", "--scene", std::to_string(kBakiakScene), "--autoplay", "--seconds", "8",
              "--seed", "5", "--data-dir", (folder.path() / "played").string(), "--record",
              file.string()});
    ASSERT_EQ(recorded.code, 0) << recorded.output;
    std::string error;
    std::optional<ReplayReader> reader = ReplayReader::Load(file, error);
    ASSERT_TRUE(reader) << error;
    std::uint64_t from = 0;
    const std::filesystem::path changed = folder.path() / "changed.replay";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // playback opens it. `from` is set by the same call.
    std::ofstream(changed, std::ios::binary) << WithoutFirstPress(std::move(*reader), from);

    const Finished replayed = Play(folder, "replayed", Replay(changed, folder.path() / "replayed"));
    EXPECT_EQ(replayed.code, 4) << replayed.output;
    // Checks come after every 60th frame and `from` counts from 0. If `from` is 59, the change is
    // in the 60th frame and shows at check 60; if it is 60, the check after frame 60 has already
    // passed and the next is 120.
    const std::uint64_t firstCheck = (from / 60 + 1) * 60;
    EXPECT_NE(replayed.output.find("replay: the run departs from the recording at the check "
                                   "after frame " +
                                   std::to_string(firstCheck) + " ("),
              std::string::npos)
        << "the press began at frame " << from + 1 << "\n"
        << replayed.output;
    EXPECT_NE(replayed.output.find("differ"), std::string::npos) << replayed.output;
}

// What is no replay this build can play exits 2 with one line naming the file and why, before
// anything is written into the data folder.
TEST(ReplayTest, ABrokenReplayExitsTwoWithOneLine) {
    const TempFolder folder;
    const std::string magic(ReplayFormat::kMagic, ReplayFormat::kMagicSize);
    ReplayFrame moved;
    moved.x = 100.25f;
    moved.y = 300.0f;
    std::uint8_t frame[ReplayWriter::kMaxFrameBytes];
    ReplayWriter writer{ReplayStart{}};
    // The cut-in-frame case drops the last byte of this frame, so the frame must be longer than
    // one byte for the cut to fall inside it.
    const std::size_t frameSize = writer.Frame(moved, frame);
    const std::string start = ReplayWriter::Start(ReplayStart{});
    struct Case {
        std::string name;
        std::optional<std::string> bytes;  // none: no such file
        std::string said;
    };
    // The cases go from no file at all, through a wrong opening, a wrong version byte after the
    // magic and two cuts, to a file over the size limit.
    const std::vector<Case> cases = {
        {"missing", std::nullopt, "cannot be read (No such file or directory)"},
        {"text", "seed 7\nbakiak level 1: won\n", "is not a replay"},
        {"other-version", magic + "\x07",
         "is a replay of format version 7; this build reads version 1"},
        {"cut-in-start", start.substr(0, start.size() - 3), "is cut short in its start"},
        {"cut-in-frame", start + std::string(reinterpret_cast<const char*>(frame), frameSize - 1),
         "is cut short inside frame 1"},
        {"too-large", std::string(), "is larger than a replay can be (64 MiB)"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = folder.path() / (c.name + ".replay");
        if (c.bytes) std::ofstream(file, std::ios::binary) << *c.bytes;
        // This case holds an empty string, not nullopt, so the file already exists here;
        // resize_file fails on a missing one. Growing it on disk also avoids building more than 64
        // MiB in memory.
        if (c.name == "too-large") {
            std::filesystem::resize_file(file, ReplayFormat::kMaxFileBytes + 1);
        }
        const std::filesystem::path data = folder.path() / ("data-" + c.name);
        const Finished run = Play(folder, c.name, Replay(file, data));
        EXPECT_EQ(run.code, 2) << c.name << ": " << run.output;
        // The whole output is compared, so any further log line fails the case too.
        EXPECT_EQ(run.output, "tavoro: " + file.string() + " " + c.said + "\n") << c.name;
        EXPECT_FALSE(std::filesystem::exists(data / PreferencesStore::kFileName)) << c.name;
    }
}

// A replay never plays over a player's own progress.
TEST(ReplayTest, APlayersOwnFolderIsRefusedAndLeftAsItWas) {
    const TempFolder folder;
    const std::filesystem::path file = folder.path() / "short.replay";
    const std::filesystem::path own = folder.path() / "own";
    ASSERT_EQ(
        Play(folder, "recorded",
             {"--headless", "--scene", std::to_string(kBakiakScene), "--frames", "30", "--seed",
              "2", "--data-dir", (folder.path() / "played").string(), "--record", file.string()})
            .code,
        0);
    {
        // The store is closed before the program is started on the same folder.
        PreferencesStore store;
        ASSERT_TRUE(store.Open(own));
        ASSERT_TRUE(store.SetString("GameData", R"({"CoinCount":900})"));
        store.Close();
    }
    // Unlike the folder an earlier replay left behind, which is cleared and used again, this one
    // holds a store that no replay made.
    const Finished run = Play(folder, "refused", Replay(file, own));
    EXPECT_EQ(run.code, 2) << run.output;
    EXPECT_NE(run.output.find("holds files of its own"), std::string::npos) << run.output;
    const StoredEntries kept = StoredIn(own);
    // An ASSERT, because the next line indexes the first entry.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].second, R"({"CoinCount":900})");
}

// A run in the window that crashes leaves its input up to the crash as a replay in the data
// folder, which plays those frames back.
TEST(ReplayTest, ACrashInTheWindowLeavesTheRunsInputAsAReplay) {
    const TempFolder folder;
    const std::filesystem::path data = folder.path() / "played";
    // Started directly, since Play would wait for the end and this run has to be signalled midway.
    // 100000 frames are nearly 28 minutes at 60 a second, far longer than the test needs.
    ChildProcess game(TavoroProgram(),
                      {"--scene", std::to_string(kBakiakScene), "--autoplay", "--frames", "100000",
                       "--seed", "9", "--data-dir", data.string()},
                      folder.path() / "crashed.out");
    ASSERT_TRUE(game.started());
    // Crashed once it is well into the level: the first frame on screen, then some seconds.
    for (int wait = 0; wait < 600 && game.Output().find("window: first frame") == std::string::npos;
         ++wait) {
        // Up to 600 waits of 0.1 seconds give the window about a minute. Wait has a value once the
        // program has ended, whatever its code, so an early exit stops the loop.
        if (game.Wait(0.1)) break;
    }
    const std::string started = game.Output();
    if (started.find("no display") != std::string::npos) GTEST_SKIP() << "no display";
    ASSERT_NE(started.find("window: first frame"), std::string::npos) << started;
    EXPECT_FALSE(game.Wait(2.0));
    game.Signal(SIGSEGV);
    // A program ended by a signal is reported as the negative signal number, so this also asks
    // that the crash is not turned into an ordinary exit.
    EXPECT_EQ(game.Wait(60.0), -SIGSEGV);
    const std::string output = game.Output();
    const std::string said = "tavoro: the program crashed; the run's input up to the crash is in ";
    const std::size_t at = output.find(said);
    ASSERT_NE(at, std::string::npos) << output;
    // The path runs from the end of the phrase to the end of that line. The newline is searched
    // for from `at`, so those of earlier lines don't count.
    const std::filesystem::path report =
        output.substr(at + said.size(), output.find('\n', at) - at - said.size());
    EXPECT_EQ(report.parent_path(), data / "bug-reports");

    const Finished replayed = Play(folder, "replayed", Replay(report, folder.path() / "replayed"));
    // The crash left the recording with no end to compare with, yet a playback that matches as far
    // as the input goes still exits 0.
    EXPECT_EQ(replayed.code, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("without its end"), std::string::npos) << replayed.output;
    EXPECT_NE(replayed.output.find("frames played as recorded"), std::string::npos)
        << replayed.output;
}

}  // namespace
