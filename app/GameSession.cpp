/*
 * Brings up what a run needs and closes it again. The session's members are built in the order
 * they are declared: the seed is set, then the data folder is opened while the services' arguments
 * are made, then the engine is built; the constructor's body adds what needs all three. The engine
 * is declared last and so is destroyed first, while the services are still installed.
 */
#include "app/GameSession.h"

#include <cstdio>
#include <string>

#include "core/GameData.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Service.h"
#include "platform/engine/StopSignals.h"
#include "platform/services/Application.h"
#include "platform/storage/ContentFolder.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferencesStore.h"
#include "scenes/SceneList.h"
#include "services/NetworkSettings.h"
#include "services/QelAnalytics.h"

namespace {

std::uint32_t SeedTheGenerator(const CommandLine& options) {
    // Tests whether a seed was given, not its value, so a seed of 0 is used like any other.
    const std::uint32_t seed = options.seed ? *options.seed : Random::FreshSeed();
    Random::InitState(seed);
    Log::Info("seed " + std::to_string(seed));
    return seed;
}

// Before anything reads the save record.
std::filesystem::path PrepareDataFolder(const CommandLine& options) {
    // The folder must be set before Get is asked, because the store is opened in the folder Get
    // returns.
    if (!options.dataDir.empty()) DataFolder::Set(options.dataDir);
    const std::filesystem::path folder = DataFolder::Get();
    PreferencesStore::OpenMain(folder);
    return folder;
}

// The shipped file, the data folder's own file and the command line, in that order.
void UseNetworkSettings(const CommandLine& options, const std::filesystem::path& dataFolder) {
    NetworkSettings settings = NetworkSettings::Load(ContentPath(NetworkSettings::kFileName),
                                                     dataFolder / NetworkSettings::kFileName);
    // An option given as an empty string still replaces the loaded value; only an absent one
    // leaves it alone.
    if (options.contentServer) settings.contentServer = *options.contentServer;
    if (options.storeUrl) settings.storeUrl = *options.storeUrl;
    // Reads the identifier before the next line moves the settings away.
    Application::SetIdentifier(settings.packageIdentifier);
    NetworkSettings::Use(std::move(settings));
}

}  // namespace

DesktopServices::DesktopServices(const std::filesystem::path& dataFolder,
                                 std::unique_ptr<AudioDevice> device)
    : gameServices(dataFolder), audio(std::move(device)), analytics(dataFolder) {
    // What is installed are plain pointers to this object's own members, so the object must stay
    // where it is; its copy operations are deleted for that reason.
    Service<AndroidBridge>::Install(&android);
    Service<GameServices>::Install(&gameServices);
    Service<UrlOpener>::Install(&urlOpener);
    Service<AudioDevice>::Install(audio.get());
    Service<AdsService>::Install(&ads);
    Service<AnalyticsService>::Install(&analytics);
}

DesktopServices::~DesktopServices() {
    // A destructor's body runs before its members are destroyed, so the pointers are withdrawn
    // while what they point to still exists.
    Service<AndroidBridge>::Install(nullptr);
    Service<GameServices>::Install(nullptr);
    Service<UrlOpener>::Install(nullptr);
    Service<AudioDevice>::Install(nullptr);
    Service<AdsService>::Install(nullptr);
    Service<AnalyticsService>::Install(nullptr);
}

GameSession::GameSession(const CommandLine& options, std::unique_ptr<AudioDevice> audio)
    : seed(SeedTheGenerator(options)), services(PrepareDataFolder(options), std::move(audio)) {
    UseNetworkSettings(options, DataFolder::Get());
    QelManager::QelAnalytics::AnalyticsInit();
    services.ads.AttachTo(engine);
    engine.scenes().SetSceneList(BuildSceneList());
}

bool GameSession::LoadScene(int scene) {
    // Asks first, so that a number from the command line with no scene behind it ends in a message
    // instead of reaching the engine.
    if (engine.scenes().Holds(scene)) return engine.LoadScene(scene);
    std::fprintf(stderr, "tavoro: there is no scene %d (the scene list has %d places)\n", scene,
                 SceneManager::sceneCountInBuildSettings());
    return false;
}

void GameSession::SaveAndClose(const std::function<void()>& whenSaved) {
    GameData::Save();
    if (whenSaved) whenSaved();
    PreferencesStore::CloseMain();
    if (const int signal = StopSignals::Received()) {
        Log::Info(std::string("stopped by ") + StopSignals::Name(signal) + "; the game was saved");
    }
    // Stays after the last line logged here, so that line is covered too.
    Log::FlushRepeats();
}
