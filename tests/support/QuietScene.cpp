/*
 * Sets up the global log, store, audio service and game data for one scene, loads it, and undoes
 * this in the destructor.
 */
#include "tests/support/QuietScene.h"

#include "core/GameData.h"
#include "platform/engine/Log.h"
#include "platform/services/Service.h"
#include "platform/storage/PreferencesStore.h"

QuietScene::QuietScene(float frameTime, std::string name, std::function<void()> build)
    : backend_(engine_, frameTime) {
    Log::SetSink([](LogLevel, std::string_view) {});
    PreferencesStore::OpenMain(folder_.path());
    Service<AudioDevice>::Install(&audio_);
    GameData::Main.reset();
    // The list has a single entry, so the scene to load is index 0, and it must be registered
    // first.
    engine_.scenes().SetSceneList({{std::move(name), std::move(build)}});
    engine_.LoadScene(0);
}

QuietScene::~QuietScene() {
    Service<AudioDevice>::Install(nullptr);
    GameData::Main.reset();
    PreferencesStore::CloseMain();
    Log::SetSink({});
}
