#pragma once

#include <filesystem>
#include <memory>

#include "app/CommandLine.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/services/DesktopAds.h"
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
};

// What every way of running shares: the store opened in the data folder, the services, a
// seeded random generator and the engine with the scene list.
struct GameSession {
    GameSession(const CommandLine& options, std::unique_ptr<AudioDevice> audio);

    // False, with a line on stderr, for an index the scene list does not hold.
    bool LoadScene(int scene);
    // What every run does last. The record in memory is the player's newest progress: what a
    // failed save or a coin still in flight left unwritten is written now, before the store
    // closes.
    void SaveAndClose();

    DesktopServices services;
    Engine engine;
};
