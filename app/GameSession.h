#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/CommandLine.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/services/DesktopAds.h"
#include "platform/services/DesktopAnalytics.h"
#include "platform/services/DesktopAndroidBridge.h"
#include "platform/services/DesktopGameServices.h"
#include "platform/services/DesktopUrlOpener.h"

// The desktop's platform services, installed for as long as the game runs.
struct DesktopServices {
    DesktopServices(const std::filesystem::path& dataFolder, std::unique_ptr<AudioDevice> device);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    DesktopAndroidBridge android;
    DesktopGameServices gameServices;
    DesktopUrlOpener urlOpener;
    std::unique_ptr<AudioDevice> audio;
    DesktopAds ads;
    DesktopAnalytics analytics;
};

// What every way of running the program shares, the benchmarks of the real game included: the
// store opened in the data folder the command line names (or the user's), the services, the
// network settings, the analytics' start-up check, a seeded random generator and the engine
// with the scene list.
struct GameSession {
    // The seed the run plays with, the command line's or a fresh one; set and logged first, so
    // every launch can be played again with --seed.
    const std::uint32_t seed;
    GameSession(const CommandLine& options, std::unique_ptr<AudioDevice> audio);
    // Builds the scene at once; false, with one line on stderr, when the list has no such place.
    bool LoadScene(int scene);
    // What every run does last. The record in memory is the player's newest progress: what a
    // failed save or a coin still in flight left unwritten is written now, before the store
    // closes; whenSaved runs between the two, with the store as the run leaves it.
    void SaveAndClose(const std::function<void()>& whenSaved = {});

    DesktopServices services;
    Engine engine;
};
