/*
 * Starts the real game program as a child process, stops it by signal, lock or kill, and then
 * judges the data folder it leaves behind. A test seeds a folder with known progress and, where it
 * needs a game under way, waits for a text in the program's output. After the child has ended, the
 * store is opened in this process and compared with the seeded progress and with the level results
 * the bot printed. That order matters, because the output is the test's only word on what the game
 * claimed to have done. Other tests here check that a second copy is turned away from a folder in
 * use and that a killed copy leaves the folder usable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/GameData.h"
#include "platform/engine/Log.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/storage/SqliteDatabase.h"
#include "tests/support/BakiakReport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kBakiakScene = 2;

// Progress a player already has when the game is started.
GameData Progress() {
    // Every value here is a floor the later checks build on, so none may be zero or a default that
    // a lost record would also show. The best score lies above the main score, so a mix-up of the
    // two would show.
    GameData progress;
    progress.BakiakLevelIdx = 6;
    progress.BakiakMainScore = 120;
    progress.BakiakBestScore = 300;
    progress.CoinCount = 40;
    progress.BakiakTutorial = true;
    return progress;
}

// Returns void because ASSERT_TRUE can only be used in a function that does. The store is a local
// object, gone before the caller starts the game on the same folder.
void StoreProgress(const fs::path& folder) {
    PreferencesStore store;
    ASSERT_TRUE(store.Open(folder));
    ASSERT_TRUE(store.SetString(GameData::kStoreKey, Progress().ToJsonText()));
}

// The frame count must stay the last argument: the start-up signal test overwrites it through
// args.back(). The default is so large that a run is ended by the test's signal and not by its own
// frame limit.
std::vector<std::string> BotArgs(const fs::path& folder, bool headless, int seed) {
    std::vector<std::string> args = {"--data-dir",
                                     folder.string(),
                                     "--scene",
                                     std::to_string(kBakiakScene),
                                     "--autoplay",
                                     "--seed",
                                     std::to_string(seed),
                                     "--frames",
                                     "100000000"};
    // Goes in at the front so that the frame count keeps its place at the back.
    if (headless) args.insert(args.begin(), "--headless");
    return args;
}

// Waits until the program has written `text`.
bool WaitForOutput(const ChildProcess& game, const std::string& text) {
    // The steady clock keeps the two minutes true even if the system time is changed during the
    // wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (std::chrono::steady_clock::now() < deadline) {
        // Searches the whole output on each pass, so a text that was written before the wait
        // began, or that arrived in two pieces, is still found.
        if (game.Output().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// What the store in `folder` holds, as the next start of the game finds it; every line the
// store or the record wrote on the way is a finding.
struct Found {
    bool sound = false;  // the file passed SQLite's full integrity check
    GameData record;
    std::vector<LogLine> lines;
};

// The log capture comes first so that it hears everything after it. The file is checked with a
// plain database connection before the store opens it, so the verdict is on what the game left and
// not on what opening the store may have changed.
Found Inspect(const fs::path& folder) {
    Found found;
    LogCapture log;
    {
        SqliteDatabase database;
        if (database.Open(folder / PreferencesStore::kFileName, "")) {
            SqliteStatement check = database.Prepare("PRAGMA integrity_check");
            // SQLite answers the integrity check with a single row reading "ok" when it finds no
            // damage, and with descriptions of the damage otherwise. A file that does not open
            // leaves sound false.
            found.sound = check.Step() == SqliteStatement::Result::Row && check.Text(0) == "ok";
        }
    }
    PreferencesStore::OpenMain(folder);
    auto record = GameData::Create(false);
    record->LoadData();
    PreferencesStore::CloseMain();
    found.record = *record;
    // Taken after the store has closed, so that a complaint made while closing counts too.
    found.lines = log.Lines();
    return found;
}

// Nothing the player had, and nothing the bot printed as done, is missing from the store.
void ExpectNothingWentBack(const Found& found, const std::vector<BakiakLevelEnd>& printed) {
    const GameData before = Progress();
    int level = before.BakiakLevelIdx;
    int best = before.BakiakBestScore;
    int coins = before.CoinCount;
    for (const BakiakLevelEnd& end : printed) {
        level = std::max(level, end.level);
        best = std::max(best, end.best);
        coins += end.coins;
    }
    EXPECT_TRUE(found.sound);
    for (const LogLine& line : found.lines) ADD_FAILURE() << line.text;
    EXPECT_GE(found.record.BakiakLevelIdx, level);
    EXPECT_GE(found.record.BakiakBestScore, best);
    EXPECT_GE(found.record.CoinCount, coins);
}

TEST(StopTest, ASignalEndsTheGameSavedWithExitCodeZero) {
    struct Case {
        const char* name;
        int signal;
        bool headless;
        const char* waitFor;  // headless, a level's end, so there is progress the stop could lose
    };
    const std::vector<Case> cases = {
        {"SIGTERM", SIGTERM, true, ": won"},     {"SIGINT", SIGINT, true, ": won"},
        {"SIGHUP", SIGHUP, true, ": won"},       {"SIGQUIT", SIGQUIT, true, ": won"},
        {"SIGTERM", SIGTERM, false, "window: "}, {"SIGHUP", SIGHUP, false, "window: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.headless ? ", headless" : ", in the window"));
        TempFolder folder;
        const fs::path data = folder.path() / "data";
        StoreProgress(data);
        ChildProcess game(TavoroProgram(), BotArgs(data, c.headless, 1), folder.path() / "out");
        ASSERT_TRUE(game.started());
        // Wait gives no value while the program still runs, and that compares unequal to 1, so a
        // window that did open goes on to the signal after at most a second. Exit code 1 alone is
        // not enough to skip the case; the output must also name the missing display.
        if (!c.headless && game.Wait(1.0) == 1 &&
            game.Output().find("no display") != std::string::npos) {
            continue;  // no display here: the window case needs xvfb-run
        }
        ASSERT_TRUE(WaitForOutput(game, c.waitFor)) << game.Output();
        game.Signal(c.signal);
        EXPECT_EQ(game.Wait(60.0), 0) << game.Output();
        // Read again after the exit, so the farewell line and the last level reports are in it.
        const std::string output = game.Output();
        EXPECT_NE(output.find(std::string("stopped by ") + c.name + "; the game was saved"),
                  std::string::npos)
            << output;
        ExpectNothingWentBack(Inspect(data), BakiakReportsIn(output));
    }
}

// A stop sent while the program is still starting, held back until it can be heard, ends the
// run before its first frame, with the stored progress as it was.
TEST(StopTest, ASignalSentAtTheStartIsHeard) {
    const std::vector<int> stops = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
    for (const int signal : stops) {
        SCOPED_TRACE(strsignal(signal));
        TempFolder folder;
        const fs::path data = folder.path() / "data";
        StoreProgress(data);
        std::vector<std::string> args = BotArgs(data, true, 1);
        // A run that never hears the signal ends by itself after 600 frames and then fails the "0
        // frames" check, instead of playing on until the wait runs out.
        args.back() = "600";
        // The last argument names the signals held back in the child. By default each of the four
        // ends a process at once, so one that came before the program was ready for it would
        // otherwise kill it with no exit code 0.
        ChildProcess game(TavoroProgram(), args, folder.path() / "out", stops);
        ASSERT_TRUE(game.started());
        game.Signal(signal);
        EXPECT_EQ(game.Wait(60.0), 0) << game.Output();
        EXPECT_NE(game.Output().find("headless run ended after 0 frames"), std::string::npos)
            << game.Output();
        ExpectNothingWentBack(Inspect(data), {});
    }
}

// Every file under `folder` with its size and last change, to see that nothing was written.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const auto changed = fs::last_write_time(entry.path()).time_since_epoch().count();
        // Only regular files have a meaningful size to ask for; folders are listed with 0.
        const auto size = entry.is_regular_file() ? entry.file_size() : 0;
        entries.push_back(fs::relative(entry.path(), folder).string() + " " + std::to_string(size) +
                          " " + std::to_string(changed));
    }
    // The folder iterator promises no order, and two listings are compared element by element.
    std::sort(entries.begin(), entries.end());
    return entries;
}

// The one line a copy kept out of its folder writes, naming the folder.
void ExpectKeptOut(ChildProcess& second, const fs::path& data) {
    // Exit code 3 tells a copy that was kept out from a normal end (0) and from a missing display
    // (1). Counting line breaks proves that nothing else was printed before or after the message.
    EXPECT_EQ(second.Wait(60.0), 3) << second.Output();
    const std::string output = second.Output();
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    EXPECT_NE(output.find("the data folder " + data.string() + " is in use"), std::string::npos)
        << output;
}

TEST(StopTest, ASecondCopyOnAFolderInUseSaysSoAndWritesNothing) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
    };
    TempFolder folder;
    const fs::path data = folder.path() / "data";
    StoreProgress(data);
    const std::vector<Case> cases = {
        {"headless bot", BotArgs(data, true, 2)},
        {"soak", {"--data-dir", data.string(), "--soak", "1"}},
    };
    DataFolderLock held;
    std::string why;
    // The test itself holds the folder here, so no first game can change files between the two
    // listings. The lock is taken before the first listing, so anything that taking it writes is
    // already part of the picture.
    ASSERT_EQ(held.Acquire(data, why), DataFolderLock::Outcome::Held) << why;
    const std::vector<std::string> before = Listing(data);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The output file lies beside the data folder; inside it, the child's own output would
        // change the listing.
        ChildProcess second(TavoroProgram(), c.args, folder.path() / "second");
        ASSERT_TRUE(second.started());
        ExpectKeptOut(second, data);
        EXPECT_EQ(Listing(data), before);
    }
}

// Two real games on one folder: the second is kept out and the first's progress is all kept.
TEST(StopTest, TwoCopiesOnOneFolderKeepTheFirstCopysProgress) {
    TempFolder folder;
    const fs::path data = folder.path() / "data";
    StoreProgress(data);
    ChildProcess first(TavoroProgram(), BotArgs(data, true, 1), folder.path() / "first");
    ASSERT_TRUE(first.started());
    // A level won proves that the first game is past its start and has the folder, so it is
    // certain which of the two copies must give way.
    ASSERT_TRUE(WaitForOutput(first, ": won")) << first.Output();
    ChildProcess second(TavoroProgram(), BotArgs(data, true, 2), folder.path() / "second");
    ASSERT_TRUE(second.started());
    ExpectKeptOut(second, data);
    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(60.0), 0) << first.Output();
    ExpectNothingWentBack(Inspect(data), BakiakReportsIn(first.Output()));
}

TEST(StopTest, AKilledCopyNeverKeepsTheNextOut) {
    TempFolder folder;
    const fs::path data = folder.path() / "data";
    StoreProgress(data);
    ChildProcess killed(TavoroProgram(), BotArgs(data, true, 1), folder.path() / "killed");
    ASSERT_TRUE(killed.started());
    ASSERT_TRUE(WaitForOutput(killed, ": won")) << killed.Output();
    killed.Signal(SIGKILL);
    // Wait reports death by a signal as the negative signal number. SIGKILL cannot be caught, so
    // the game had no chance to give the folder back itself, and the next start must still get it.
    ASSERT_EQ(killed.Wait(30.0), -SIGKILL);
    ChildProcess next(TavoroProgram(),
                      {"--headless", "--data-dir", data.string(), "--scene", "2", "--frames", "30"},
                      folder.path() / "next");
    ASSERT_TRUE(next.started());
    EXPECT_EQ(next.Wait(60.0), 0) << next.Output();
}

int KillTrials() {
    const char* asked = std::getenv("TAVORO_KILL_TRIALS");
    // Unset means 50 trials. atoi turns a text that is no number into 0, which the lower bound
    // raises to 1, so at least one game is always killed.
    return asked ? std::max(1, std::atoi(asked)) : 50;
}

// Kills the headless bot with SIGKILL at random moments, many games side by side: whatever
// moment the kill hits, a save included, the store must be whole and hold all it held before.
TEST(StopTest, AGameKilledAtAnyMomentLosesNothingCommitted) {
    constexpr int kSideBySide = 8;
    // A fixed seed draws the same kill moments on each run, though where in its work a game is hit
    // still depends on the machine.
    std::mt19937 random(1945);
    std::uniform_real_distribution<double> moment(0.05, 3.0);
    const int trials = KillTrials();
    for (int first = 0; first < trials; first += kSideBySide) {
        // The folder is held by pointer so that sorting can move trials around. It is declared
        // before the game, so it is destroyed after it.
        struct Trial {
            std::unique_ptr<TempFolder> folder = std::make_unique<TempFolder>();
            std::unique_ptr<ChildProcess> game;
            double killAfter = 0;
        };
        // The last batch takes what is left: 50 trials make six batches of 8 and one of 2.
        std::vector<Trial> batch(static_cast<std::size_t>(std::min(kSideBySide, trials - first)));
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < batch.size(); ++i) {
            Trial& trial = batch[i];
            const fs::path data = trial.folder->path() / "data";
            StoreProgress(data);
            trial.killAfter = moment(random);
            trial.game = std::make_unique<ChildProcess>(
                TavoroProgram(), BotArgs(data, true, first + static_cast<int>(i)),
                trial.folder->path() / "out");
            ASSERT_TRUE(trial.game->started());
        }
        // The kills are made one after another by a single thread, so they must come in order of
        // time. With moments 2.0 and 0.5 unsorted, the second game would live until 2.0 as well.
        std::sort(batch.begin(), batch.end(),
                  [](const Trial& a, const Trial& b) { return a.killAfter < b.killAfter; });
        for (Trial& trial : batch) {
            // Moments count from the start of the batch, not from each game's own launch; one that
            // has already passed does not wait at all.
            std::this_thread::sleep_until(start + std::chrono::duration<double>(trial.killAfter));
            trial.game->Signal(SIGKILL);
            EXPECT_EQ(trial.game->Wait(30.0), -SIGKILL);
        }
        // Checked only once the whole batch is dead, since an inspection between two kills would
        // delay the later ones.
        for (Trial& trial : batch) {
            SCOPED_TRACE("killed after " + std::to_string(trial.killAfter) + " s");
            ExpectNothingWentBack(Inspect(trial.folder->path() / "data"),
                                  BakiakReportsIn(trial.game->Output()));
        }
    }
}

}  // namespace
