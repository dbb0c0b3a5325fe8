#include "app/App.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "app/AutoplayDriver.h"
#include "app/FramePacer.h"
#include "app/FrameReport.h"
#include "app/GameSession.h"
#include "app/LaunchClock.h"
#include "app/OverlayClicks.h"
#include "app/ReplayFolder.h"
#include "app/ReplayPlayer.h"
#include "app/RunCapture.h"
#include "app/Soak.h"
#include "core/GameData.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/MixerAudioDevice.h"
#include "platform/backend/SdlBackend.h"
#include "platform/engine/AllocationCount.h"
#include "platform/engine/BackgroundWorker.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FatalSignals.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/StopSignals.h"
#include "platform/net/NetModule.h"
#include "platform/replay/BuildIdentity.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/PreferencesStore.h"
#include "platform/video/VideoModule.h"
#include "scenes/GameRegistry.h"

namespace {

constexpr int kDefaultHeadlessFrames = 600;

using Clock = std::chrono::steady_clock;

// The game --autoplay plays: the one whose scene the command line opens, else the hub's first.
const GameEntry& AutoplayGame(const CommandLine& options) {
    const GameEntry* game = GameAtScene(options.scene);
    return game ? *game : RegisteredGames().front();
}

// The promotion panel's modules, opened ahead of the hub's first clip and request, which then
// find them loaded instead of stalling a frame on them.
void OpenPanelModules() {
    VideoModule::Open();
    NetModule::Open();
}

void ReportAutoplay(const AutoplayDriver& bot) {
    Log::Info("autoplay: " + std::to_string(bot.levelsWon()) + " levels won, " +
              std::to_string(bot.levelsLost()) + " lost");
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// One headless frame and the bot's turn before it, timed and their allocations counted.
FrameReport::Frame TimedFrame(const std::function<void()>& beforeFrame, HeadlessBackend& backend,
                              double secondsSinceFirstFrame) {
    FrameReport::Frame timed;
    timed.secondsSinceFirstFrame = secondsSinceFirstFrame;
    const Clock::time_point botStart = Clock::now();
    beforeFrame();
    timed.botSeconds = SecondsSince(botStart);
    const std::size_t allocated = AllocationCount::Count();
    const std::size_t decoded = AllocationCount::InClipDecoding();
    const Clock::time_point frameStart = Clock::now();
    backend.RunFrame();
    timed.gameSeconds = SecondsSince(frameStart);
    timed.clipDecodingAllocations = AllocationCount::InClipDecoding() - decoded;
    timed.allocations = AllocationCount::Count() - allocated - timed.clipDecodingAllocations;
    return timed;
}

// The store's every key and value as the run leaves it; none, with a line, when it cannot be
// read.
StoredEntries StoredNow() {
    std::string why;
    std::optional<StoredEntries> entries = PreferencesStore::Main().AllEntries(why);
    if (entries) return std::move(*entries);
    Log::Error("replay: could not read the store (" + why + ")");
    return {};
}

// Where the run starts, taken once the store is open and before the first scene reads it.
ReplayStart StartOf(const CommandLine& options, const GameSession& session) {
    ReplayStart start;
    start.build = BuildIdentity();
    start.seed = session.seed;
    start.scene = options.scene;
    start.frameTime = options.dt;
    start.screenWidth = Screen::width();
    start.screenHeight = Screen::height();
    start.autoplay = options.autoplay;
    start.stored = StoredNow();
    return start;
}

// What the run takes down of itself: the file --record names, and in the window the bug
// report's history. False, with a line on stderr, when the file cannot be written.
bool StartCapture(const CommandLine& options, GameSession& session, bool keepHistory,
                  std::unique_ptr<RunCapture>& capture) {
    if (options.record.empty() && !keepHistory) return true;
    const ReplayStart start = StartOf(options, session);
    capture = std::make_unique<RunCapture>(session.engine, start);
    if (keepHistory) capture->KeepHistory();
    if (options.record.empty()) return true;
    std::string error;
    std::unique_ptr<ReplayRecorder> recorder = ReplayRecorder::Create(options.record, start, error);
    if (!recorder) {
        std::fprintf(stderr, "tavoro: %s\n", error.c_str());
        return false;
    }
    capture->RecordTo(std::move(recorder));
    return true;
}

// The replay lays its first scene out for the screen it was recorded on.
void UseRecordedScreen(const ReplayPlayer* player) {
    if (player) Screen::SetSize(player->start().screenWidth, player->start().screenHeight);
}

// The run's last word on its recording and its replay, with the store as the run leaves it:
// the exit code a replay asks for.
int FinishReplays(RunCapture* capture, ReplayPlayer* player) {
    if (!capture && !player) return 0;
    const StoredEntries stored = StoredNow();
    if (capture) capture->End(stored);
    return player ? player->Finish(stored) : 0;
}

int RunHeadless(const CommandLine& options, ReplayPlayer* player) {
    // Headless, what would have played is only remembered.
    GameSession session(options, std::make_unique<RecordingAudioDevice>());
    UseRecordedScreen(player);
    std::unique_ptr<RunCapture> capture;
    if (!StartCapture(options, session, /*keepHistory=*/false, capture)) return 2;
    if (!session.LoadScene(options.scene)) return 2;
    HeadlessBackend backend(session.engine, options.dt);
    AutoplayDriver bot(session.engine.input(), AutoplayGame(options));
    // A replay's bot plays too, so it draws what it drew and says what it said, but the
    // recorded pointer takes the place of its own.
    const auto beforeFrame = [&] {
        if (options.autoplay) bot.BeforeFrame();
        if (player) backend.SetFrameTime(player->BeforeFrame(session.engine.input()));
    };
    const int frames = FramesToRun(options, kDefaultHeadlessFrames);
    FramePacer pacer(options.dt);
    FrameReport report;
    if (options.frameReport) report.Reserve(frames);
    int frame = 0;
    for (; frame < frames && !StopSignals::Received(); ++frame) {
        if (options.realtime) pacer.WaitForFrame();
        if (options.frameReport) {
            // The game's clock, not the wall's: a headless second is its frames' time.
            report.Add(TimedFrame(beforeFrame, backend, static_cast<double>(frame) * options.dt));
        } else {
            beforeFrame();
            backend.RunFrame();
        }
        if (capture) capture->AfterFrame();
        if (player) player->AfterFrame();
    }
    if (options.autoplay) ReportAutoplay(bot);
    const Scene scene = SceneManager::GetActiveScene();
    Log::Info("headless run ended after " + std::to_string(frame) + " frames in scene " +
              std::to_string(scene.buildIndex) + " (" + scene.name + ")");
    int code = 0;
    session.SaveAndClose([&] { code = FinishReplays(capture.get(), player); });
    if (options.frameReport) {
        if (report.clipDecodingAllocations() > 0) {
            Log::Info("clip decoding: " + std::to_string(report.clipDecodingAllocations()) +
                      " allocations after the first second, left out of the frame report");
        }
        Log::Info(report.HeadlessLine());
    }
    return code;
}

// Everything a run in a window keeps until its last frame, which in a page comes long after
// RunApp has returned: the session, the bot and the frame report.
struct WindowedGame {
    WindowedGame(const CommandLine& options, std::unique_ptr<MixerAudioDevice> audio)
        : options(options), mixer(*audio), session(options, std::move(audio)) {}

    // What the run does after its last frame.
    void End() {
        if (options.autoplay) ReportAutoplay(*bot);
        if (options.frameReport) Log::Info(report.WindowLine());
        FatalSignals::Forget();
        session.SaveAndClose([this] { replayCode = FinishReplays(capture.get(), player.get()); });
    }

    const CommandLine options;
    MixerAudioDevice& mixer;
    GameSession session;
    std::unique_ptr<AutoplayDriver> bot;
    std::unique_ptr<RunCapture> capture;
    std::unique_ptr<ReplayPlayer> player;
    float replayFrameTime = 0.0f;  // the recorded frame time of the frame being run
    int replayCode = 0;
    FrameReport report;
    double firstFrameAt = -1.0;
    double botSeconds = 0.0;  // the bot's turn before the frame being run
    // Waited for when the run ends, so the modules never load while the process winds down.
    BackgroundWorker modules;
};

// Where a report is written: "bug-reports/bug-report-20270104-221530-frame-1234.replay" in the
// data folder, named for the moment and what follows, so reports never overwrite each other.
std::filesystem::path ReportFile(const std::string& kind, const std::string& suffix) {
    const std::filesystem::path folder = DataFolder::Get() / "bug-reports";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::time_t now = std::time(nullptr);
    char moment[32] = "unknown-time";
    if (const std::tm* local = std::localtime(&now)) {
        std::strftime(moment, sizeof moment, "%Y%m%d-%H%M%S", local);
    }
    return folder / (kind + "-" + moment + suffix + ".replay");
}

void WriteBugReport(const InputHistory& history) {
    const std::filesystem::path file =
        ReportFile("bug-report", "-frame-" + std::to_string(history.frames()));
    std::string error;
    if (!history.Write(file, error)) {
        Log::Error("bug report: " + error);
        return;
    }
    Log::Info("bug report: the run's " + std::to_string(history.frames()) + " frames are in " +
              file.string() + "; send that file with a few words on what went wrong");
}

// A crash writes the history too, as far as it goes.
void KeepHistoryOnCrash(const InputHistory& history) {
    FatalSignals::KeepOnCrash(ReportFile("crash", ""),
                              {history.startBytes().data(), history.startBytes().size(), nullptr},
                              {history.frameBytes(), 0, &history.used()}, "the run's input");
}

// A replay shown in the window: the recorded frame times and screen; a recorded window run:
// frame times to the tenth of a millisecond, F9's bug report and the overlays' clicks.
void UseReplays(WindowedGame& game, WindowOptions& window) {
    if (game.player) {
        window.screenFollowsWindow = false;
        window.width = game.player->start().screenWidth;
        window.height = game.player->start().screenHeight;
        window.frameTime = [&game](float) { return game.replayFrameTime; };
        return;
    }
    if (!game.capture) return;
    if (window.fixedFrameTime <= 0.0f) window.frameTime = RunCapture::Recordable;
    window.onOverlayClick = [&game](SdlOverlays::Control control) {
        game.capture->NoteClick(ClickOf(control));
    };
    if (const InputHistory* history = game.capture->history()) {
        window.onReportKey = [history] { WriteBugReport(*history); };
        KeepHistoryOnCrash(*history);
    }
}

WindowOptions WindowFor(WindowedGame& game) {
    const CommandLine& options = game.options;
    const bool screenshot = !options.screenshot.empty();
    WindowOptions window;
    window.afterFirstFrame = [&game] {
        Log::Info("window: first frame on screen " +
                  std::to_string(std::lround(LaunchClock::MillisecondsSinceStart())) +
                  " ms after start");
        game.mixer.Open();
        // After the sound device, whose start-up opens libraries of its own and would wait for
        // the modules' loading otherwise.
        game.modules.Post(OpenPanelModules);
    };
    // Where sound must wait for the player (in a page), it starts at the first touch.
    window.onFirstPress = [&game] { game.mixer.Open(); };
    window.frames = FramesToRun(options, screenshot ? kDefaultHeadlessFrames : 0);
    window.screenshot = options.screenshot;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    if (screenshot) {
        // A picture made for the README or a test shows the same frame every time.
        window.fixedFrameTime = options.dt;
        window.paceToDisplay = false;
    }
    if (options.autoplay || game.player) {
        window.mouseMovesPointer = false;
        window.beforeFrame = [&game] {
            const Clock::time_point start = Clock::now();
            if (game.options.autoplay) game.bot->BeforeFrame();
            game.botSeconds = SecondsSince(start);
            if (game.player) {
                game.replayFrameTime = game.player->BeforeFrame(game.session.engine.input());
            }
        };
    }
    UseReplays(game, window);
    // The platform may end a game in the background without another word.
    window.onEnterBackground = [] { GameData::Save(); };
    if (options.frameReport || game.capture || game.player) {
        window.afterFrame = [&game](double seconds) {
            if (game.capture) game.capture->AfterFrame();
            if (game.player) game.player->AfterFrame();
            if (!game.options.frameReport) return;
            const double now = LaunchClock::MillisecondsSinceStart() / 1000.0;
            if (game.firstFrameAt < 0.0) game.firstFrameAt = now;
            FrameReport::Frame frame;
            frame.secondsSinceFirstFrame = now - game.firstFrameAt;
            frame.gameSeconds = seconds;
            frame.botSeconds = game.botSeconds;
            game.report.Add(frame);
        };
    }
    return window;
}

int RunInWindow(const CommandLine& options, std::unique_ptr<ReplayPlayer> player) {
    const bool screenshot = !options.screenshot.empty();
    const bool interactive = !screenshot && !options.frames && !options.seconds;
    if (interactive ? !SdlBackend::VisibleDisplayAvailable() : !SdlBackend::DisplayAvailable()) {
        std::fprintf(stderr,
                     "tavoro: no display can be opened here; play it headless with --headless "
                     "(see --help)\n");
        return 1;
    }
    // The sound device opens once the first frame is on screen, or when a sound plays first.
    auto game = std::make_shared<WindowedGame>(
        options,
        std::make_unique<MixerAudioDevice>(std::string{}, MixerAudioDevice::Opening::Later));
    // The first scene lays itself out for the window it will be shown in.
    SdlBackend::SizeScreenForFirstScene(options.windowWidth, options.windowHeight);
    UseRecordedScreen(player.get());
    game->player = std::move(player);
    // A run's history is kept for a player's bug report: not in a replay or a screenshot.
    const bool keepHistory = !game->player && options.screenshot.empty();
    if (!StartCapture(options, game->session, keepHistory, game->capture)) return 2;
    if (!game->session.LoadScene(options.scene)) return 2;
    game->bot =
        std::make_unique<AutoplayDriver>(game->session.engine.input(), AutoplayGame(options));
    WindowOptions window = WindowFor(*game);
    // The game lives until its run has ended, wherever that is.
    window.afterLastFrame = [game](int) { game->End(); };
    const int code = RunWindowed(game->session.engine, window);
    return code == 0 ? game->replayCode : code;
}

// Before anything in the data folder is opened: a second copy on a folder in use leaves it as
// it is. Held until the process ends (in a page, long after RunApp has returned).
bool HoldDataFolder(const CommandLine& options) {
    static DataFolderLock lock;
    if (!options.dataDir.empty()) DataFolder::Set(options.dataDir);
    const std::filesystem::path folder = DataFolder::Get();
    std::string why;
    switch (lock.Acquire(folder, why)) {
        case DataFolderLock::Outcome::Held:
            return true;
        case DataFolderLock::Outcome::InUse:
            std::fprintf(stderr,
                         "tavoro: the data folder %s is in use by another copy of the game; "
                         "close that one first or give this one another --data-dir\n",
                         folder.c_str());
            return false;
        case DataFolderLock::Outcome::Unavailable:
            break;
    }
    // Nothing is lost by playing on: the stores say for themselves whether they can save.
    Log::Error("could not lock the data folder (" + why +
               "); a second copy of the game on it would not be kept out");
    return true;
}

// --replay: the file read whole and checked before anything starts, its record written into the
// data folder, and the run the recording says, fed with the recorded input.
int RunReplay(const CommandLine& given) {
    std::string error;
    std::optional<ReplayReader> reader = ReplayReader::Load(given.replay, error);
    if (!reader) {
        std::fprintf(stderr, "tavoro: %s\n", error.c_str());
        return 2;
    }
    if (!HoldDataFolder(given)) return kFolderInUseExitCode;
    if (!ReplayFolder::Prepare(DataFolder::Get(), reader->start().stored, error)) {
        std::fprintf(stderr, "tavoro: %s\n", error.c_str());
        return 2;
    }
    CommandLine options = given;
    const ReplayStart& start = reader->start();
    options.seed = start.seed;
    options.scene = start.scene;
    options.dt = start.frameTime;
    options.autoplay = start.autoplay;
    options.frames = static_cast<int>(reader->frameCount());
    auto player = std::make_unique<ReplayPlayer>(std::move(*reader));
    return options.headless ? RunHeadless(options, player.get())
                            : RunInWindow(options, std::move(player));
}

}  // namespace

int RunApp(const CommandLine& options) {
    if (options.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (!options.replay.empty()) return RunReplay(options);
    if (!HoldDataFolder(options)) return kFolderInUseExitCode;
    if (options.soakLevels) return RunSoak(options);
    return options.headless ? RunHeadless(options, nullptr) : RunInWindow(options, nullptr);
}
