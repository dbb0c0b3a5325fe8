#include "app/App.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "app/BakiakBot.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/backend/HeadlessBackend.h"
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
#include "scenes/SceneList.h"

namespace {

constexpr int kDefaultHeadlessFrames = 600;

// The desktop's platform services, installed for as long as the game runs.
struct DesktopServices {
    explicit DesktopServices(const std::filesystem::path& dataFolder) : gameServices(dataFolder) {
        Service<AndroidBridge>::Install(&android);
        Service<GameServices>::Install(&gameServices);
        Service<UrlOpener>::Install(&urlOpener);
        Service<AudioDevice>::Install(&audio);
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
    RecordingAudioDevice audio;  // headless: what would have played is only remembered
    DesktopAds ads;
};

int FrameCount(const CommandLine& options) {
    if (options.frames) return *options.frames;
    if (options.seconds) return static_cast<int>(std::ceil(*options.seconds / options.dt - 1e-4f));
    return kDefaultHeadlessFrames;
}

int RunHeadless(const CommandLine& options) {
    if (!options.dataDir.empty()) DataFolder::Set(options.dataDir);
    const std::filesystem::path dataFolder = DataFolder::Get();
    PreferencesStore::OpenMain(dataFolder);
    DesktopServices services(dataFolder);
    Random::InitState(options.seed);

    Engine engine;
    services.ads.AttachTo(engine);
    engine.scenes().SetSceneList(BuildSceneList());
    if (options.scene >= SceneManager::sceneCountInBuildSettings()) {
        std::fprintf(stderr, "tavoro: there is no scene %d (the scene list has %d)\n",
                     options.scene, SceneManager::sceneCountInBuildSettings());
        return 2;
    }
    engine.LoadScene(options.scene);
    HeadlessBackend backend(engine, options.dt);
    const int frames = FrameCount(options);
    BakiakBot bot(engine.input());
    for (int i = 0; i < frames; ++i) {
        if (options.autoplay) bot.BeforeFrame();
        backend.RunFrame();
    }
    if (options.autoplay) {
        Log::Info("autoplay: " + std::to_string(bot.levelsWon()) + " levels won, " +
                  std::to_string(bot.levelsLost()) + " lost");
    }
    Log::Info("headless run ended after " + std::to_string(frames) + " frames in scene " +
              std::to_string(SceneManager::GetActiveScene().buildIndex) + " (" +
              SceneManager::GetActiveScene().name + ")");
    return 0;
}

}  // namespace

int RunApp(const CommandLine& options) {
    if (options.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (!options.headless) {
        std::puts(
            "tavoro: the game has no window yet; running the first scene headless "
            "(see --help)");
    }
    return RunHeadless(options);
}
