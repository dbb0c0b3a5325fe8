#include "app/App.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/AutoplayDriver.h"
#include "app/FrameReport.h"
#include "app/GameSession.h"
#include "app/LaunchClock.h"
#include "app/Soak.h"
#include "core/GameData.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/MixerAudioDevice.h"
#include "platform/backend/SdlBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/StopSignals.h"
#include "platform/net/NetModule.h"
#include "platform/video/VideoModule.h"
#include "scenes/GameRegistry.h"

namespace {

constexpr int kDefaultHeadlessFrames = 600;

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

int RunHeadless(const CommandLine& options) {
    // Headless, what would have played is only remembered.
    GameSession session(options, std::make_unique<RecordingAudioDevice>());
    if (!session.LoadScene(options.scene)) return 2;
    HeadlessBackend backend(session.engine, options.dt);
    AutoplayDriver bot(session.engine.input(), AutoplayGame(options));
    const int frames = FramesToRun(options, kDefaultHeadlessFrames);
    int frame = 0;
    for (; frame < frames && !StopSignals::Received(); ++frame) {
        if (options.autoplay) bot.BeforeFrame();
        backend.RunFrame();
    }
    if (options.autoplay) ReportAutoplay(bot);
    const Scene scene = SceneManager::GetActiveScene();
    Log::Info("headless run ended after " + std::to_string(frame) + " frames in scene " +
              std::to_string(scene.buildIndex) + " (" + scene.name + ")");
    session.SaveAndClose();
    return 0;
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
    auto audio =
        std::make_unique<MixerAudioDevice>(std::string{}, MixerAudioDevice::Opening::Later);
    MixerAudioDevice& mixer = *audio;
    GameSession session(options, std::move(audio));
    // The first scene lays itself out for the window it will be shown in.
    if (options.windowWidth > 0) Screen::SetSize(options.windowWidth, options.windowHeight);
    if (!session.LoadScene(options.scene)) return 2;
    AutoplayDriver bot(session.engine.input(), AutoplayGame(options));
    WindowOptions window;
    // Joined when the run ends, so the modules never load while the process winds down.
    std::jthread modules;
    window.afterFirstFrame = [&mixer, &modules] {
        Log::Info("window: first frame on screen " +
                  std::to_string(std::lround(LaunchClock::MillisecondsSinceStart())) +
                  " ms after start");
        mixer.Open();
        // After the sound device, whose start-up opens libraries of its own and would wait for
        // the modules' loading otherwise.
        modules = std::jthread(OpenPanelModules);
    };
    window.frames = FramesToRun(options, screenshot ? kDefaultHeadlessFrames : 0);
    window.screenshot = options.screenshot;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    if (screenshot) {
        // A picture made for the README or a test shows the same frame every time.
        window.fixedFrameTime = options.dt;
        window.paceToDisplay = false;
    }
    if (options.autoplay) window.beforeFrame = [&bot] { bot.BeforeFrame(); };
    // The platform may end a game in the background without another word.
    window.onEnterBackground = [] { GameData::Save(); };
    FrameReport report;
    double firstFrameAt = -1.0;
    if (options.frameReport) {
        window.afterFrame = [&](double seconds) {
            const double now = LaunchClock::MillisecondsSinceStart() / 1000.0;
            if (firstFrameAt < 0.0) firstFrameAt = now;
            report.Add(now - firstFrameAt, seconds);
        };
    }
    const int code = RunWindowed(session.engine, window);
    if (options.autoplay) ReportAutoplay(bot);
    if (options.frameReport) Log::Info(report.Line());
    session.SaveAndClose();
    return code;
}

}  // namespace

int RunApp(const CommandLine& options) {
    if (options.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    StopSignals::Install();
    if (options.soakLevels) return RunSoak(options);
    return options.headless ? RunHeadless(options) : RunInWindow(options);
}
