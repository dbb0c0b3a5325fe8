#include "app/App.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "app/AutoplayDriver.h"
#include "app/FramePacer.h"
#include "app/FrameReport.h"
#include "app/GameSession.h"
#include "app/LaunchClock.h"
#include "app/Soak.h"
#include "core/GameData.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/MixerAudioDevice.h"
#include "platform/backend/SdlBackend.h"
#include "platform/engine/AllocationCount.h"
#include "platform/engine/BackgroundTask.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/StopSignals.h"
#include "platform/net/NetModule.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DataFolderLock.h"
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
FrameReport::Frame TimedFrame(const CommandLine& options, AutoplayDriver& bot,
                              HeadlessBackend& backend, double secondsSinceFirstFrame) {
    FrameReport::Frame timed;
    timed.secondsSinceFirstFrame = secondsSinceFirstFrame;
    const Clock::time_point botStart = Clock::now();
    if (options.autoplay) bot.BeforeFrame();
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

int RunHeadless(const CommandLine& options) {
    // Headless, what would have played is only remembered.
    GameSession session(options, std::make_unique<RecordingAudioDevice>());
    if (!session.LoadScene(options.scene)) return 2;
    HeadlessBackend backend(session.engine, options.dt);
    AutoplayDriver bot(session.engine.input(), AutoplayGame(options));
    const int frames = FramesToRun(options, kDefaultHeadlessFrames);
    FramePacer pacer(options.dt);
    FrameReport report;
    if (options.frameReport) report.Reserve(frames);
    int frame = 0;
    for (; frame < frames && !StopSignals::Received(); ++frame) {
        if (options.realtime) pacer.WaitForFrame();
        if (!options.frameReport) {
            if (options.autoplay) bot.BeforeFrame();
            backend.RunFrame();
            continue;
        }
        // The game's clock, not the wall's: a headless second is its frames' time.
        report.Add(TimedFrame(options, bot, backend, static_cast<double>(frame) * options.dt));
    }
    if (options.autoplay) ReportAutoplay(bot);
    const Scene scene = SceneManager::GetActiveScene();
    Log::Info("headless run ended after " + std::to_string(frame) + " frames in scene " +
              std::to_string(scene.buildIndex) + " (" + scene.name + ")");
    session.SaveAndClose();
    if (options.frameReport) {
        if (report.clipDecodingAllocations() > 0) {
            Log::Info("clip decoding: " + std::to_string(report.clipDecodingAllocations()) +
                      " allocations after the first second, left out of the frame report");
        }
        Log::Info(report.HeadlessLine());
    }
    return 0;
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
        session.SaveAndClose();
    }

    const CommandLine options;
    MixerAudioDevice& mixer;
    GameSession session;
    std::unique_ptr<AutoplayDriver> bot;
    FrameReport report;
    double firstFrameAt = -1.0;
    double botSeconds = 0.0;  // the bot's turn before the frame being run
    // Waited for when the run ends, so the modules never load while the process winds down.
    BackgroundTask modules;
};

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
        game.modules.Start(OpenPanelModules);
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
    if (options.autoplay) {
        window.mouseMovesPointer = false;
        window.beforeFrame = [&game] {
            const Clock::time_point start = Clock::now();
            game.bot->BeforeFrame();
            game.botSeconds = SecondsSince(start);
        };
    }
    // The platform may end a game in the background without another word.
    window.onEnterBackground = [] { GameData::Save(); };
    if (options.frameReport) {
        window.afterFrame = [&game](double seconds) {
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

int RunInWindow(const CommandLine& options) {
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
    if (!game->session.LoadScene(options.scene)) return 2;
    game->bot =
        std::make_unique<AutoplayDriver>(game->session.engine.input(), AutoplayGame(options));
    WindowOptions window = WindowFor(*game);
    // The game lives until its run has ended, wherever that is.
    window.afterLastFrame = [game](int) { game->End(); };
    return RunWindowed(game->session.engine, window);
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

}  // namespace

int RunApp(const CommandLine& options) {
    if (options.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (!HoldDataFolder(options)) return kFolderInUseExitCode;
    if (options.soakLevels) return RunSoak(options);
    return options.headless ? RunHeadless(options) : RunInWindow(options);
}
