#include "app/App.h"

#include <cstdio>
#include <memory>

#include "app/AutoplayDriver.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/MixerAudioDevice.h"
#include "platform/backend/SdlBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/services/DesktopAds.h"
#include "platform/services/DesktopAndroidBridge.h"
#include "platform/services/DesktopGameServices.h"
#include "platform/services/DesktopUrlOpener.h"
#include "platform/services/Service.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferencesStore.h"
#include "scenes/GameRegistry.h"
#include "scenes/SceneList.h"

namespace {

constexpr int kDefaultHeadlessFrames = 600;

// Opens the store in the data folder the command line names (or the user's), before anything
// reads the save record.
std::filesystem::path PrepareDataFolder(const CommandLine& options) {
    if (!options.dataDir.empty()) DataFolder::Set(options.dataDir);
    const std::filesystem::path folder = DataFolder::Get();
    PreferencesStore::OpenMain(folder);
    return folder;
}

// The desktop's platform services, installed for as long as the game runs.
struct DesktopServices {
    DesktopServices(const std::filesystem::path& dataFolder, std::unique_ptr<AudioDevice> device)
        : gameServices(dataFolder), audio(std::move(device)) {
        Service<AndroidBridge>::Install(&android);
        Service<GameServices>::Install(&gameServices);
        Service<UrlOpener>::Install(&urlOpener);
        Service<AudioDevice>::Install(audio.get());
        Service<AdsService>::Install(&ads);
    }
    ~DesktopServices() {
        Service<AndroidBridge>::Install(nullptr);
        Service<GameServices>::Install(nullptr);
        Service<UrlOpener>::Install(nullptr);
        Service<AudioDevice>::Install(nullptr);
        Service<AdsService>::Install(nullptr);
    }
    DesktopAndroidBridge android;
    DesktopGameServices gameServices;
    DesktopUrlOpener urlOpener;
    std::unique_ptr<AudioDevice> audio;
    DesktopAds ads;
};

// What both ways of running share: the services, a seeded random generator and the engine with
// the scene list, its first scene built.
struct GameSession {
    GameSession(const CommandLine& options, std::unique_ptr<AudioDevice> audio)
        : services(PrepareDataFolder(options), std::move(audio)) {
        Random::InitState(options.seed);
        services.ads.AttachTo(engine);
        engine.scenes().SetSceneList(BuildSceneList());
    }
    bool LoadScene(int scene) {
        if (engine.scenes().Holds(scene)) return engine.LoadScene(scene);
        std::fprintf(stderr, "tavoro: there is no scene %d (the scene list has %d places)\n", scene,
                     SceneManager::sceneCountInBuildSettings());
        return false;
    }

    DesktopServices services;
    Engine engine;
};

// The game --autoplay plays: the one whose scene the command line opens, else the hub's first.
const GameEntry& AutoplayGame(const CommandLine& options) {
    const GameEntry* game = GameAtScene(options.scene);
    return game ? *game : RegisteredGames().front();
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
    for (int i = 0; i < frames; ++i) {
        if (options.autoplay) bot.BeforeFrame();
        backend.RunFrame();
    }
    if (options.autoplay) ReportAutoplay(bot);
    const Scene scene = SceneManager::GetActiveScene();
    Log::Info("headless run ended after " + std::to_string(frames) + " frames in scene " +
              std::to_string(scene.buildIndex) + " (" + scene.name + ")");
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
    GameSession session(options, std::make_unique<MixerAudioDevice>());
    if (!session.LoadScene(options.scene)) return 2;
    AutoplayDriver bot(session.engine.input(), AutoplayGame(options));
    WindowOptions window;
    window.frames = FramesToRun(options, screenshot ? kDefaultHeadlessFrames : 0);
    window.screenshot = options.screenshot;
    if (screenshot) {
        // A picture made for the README or a test shows the same frame every time.
        window.fixedFrameTime = options.dt;
        window.paceToDisplay = false;
    }
    if (options.autoplay) window.beforeFrame = [&bot] { bot.BeforeFrame(); };
    const int code = RunWindowed(session.engine, window);
    if (options.autoplay) ReportAutoplay(bot);
    return code;
}

}  // namespace

int RunApp(const CommandLine& options) {
    if (options.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    return options.headless ? RunHeadless(options) : RunInWindow(options);
}
