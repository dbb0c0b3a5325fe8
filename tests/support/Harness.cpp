#include "tests/support/Harness.h"

#include "core/GameData.h"
#include "platform/engine/Random.h"
#include "platform/services/Service.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PreferencesStore.h"

Harness::Harness(float frameTime, unsigned seed) : backend(engine, frameTime) {
    Random::InitState(seed);
    DataFolder::Set(data.path());
    PreferencesStore::OpenMain(data.path());
    Service<AudioDevice>::Install(&audio);
    Service<AndroidBridge>::Install(&android);
    Service<GameServices>::Install(&gameServices);
    Service<UrlOpener>::Install(&urlOpener);
    Service<AnalyticsService>::Install(&analytics);
    GameData::Main.reset();
}

Harness::~Harness() {
    Service<AudioDevice>::Install(nullptr);
    Service<AndroidBridge>::Install(nullptr);
    Service<GameServices>::Install(nullptr);
    Service<UrlOpener>::Install(nullptr);
    Service<AnalyticsService>::Install(nullptr);
    GameData::Main.reset();
    PreferencesStore::CloseMain();
}

void Harness::ReopenStore() {
    PreferencesStore::OpenMain(data.path());
}
