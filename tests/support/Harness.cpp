/*
 * Sets up the process-wide state a headless game test runs on and takes it down again: the random
 * seed, the data folder, the main preferences store, the installed services and the main game
 * record.
 */
#include "tests/support/Harness.h"

#include "core/GameData.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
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
    // The record is global and outlives a harness, so one left by an earlier test is dropped here.
    GameData::Main.reset();
}

Harness::~Harness() {
    // The fakes are members and die with the harness, so no service may keep pointing at them.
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

bool Harness::RunUntil(const std::function<bool()>& condition, float seconds) {
    // At a frame time of 0.02, one second gives 51 frames.
    const int frames = static_cast<int>(seconds / backend.frameTime()) + 1;
    for (int i = 0; i < frames; ++i) {
        if (condition()) return true;
        backend.RunFrame();
    }
    // The last frame stepped may be the one that makes the condition true.
    return condition();
}

int Harness::SoundsPlayed(std::string_view clip) const {
    int count = 0;
    for (const auto& played : audio.played()) count += played.clip == clip ? 1 : 0;
    return count;
}

int Harness::Vibrations() const {
    return static_cast<int>(android.CallsNamed("vibrate").size());
}
