/*
 * Runs the settings buttons over the shared save record. Initialize makes and loads that record,
 * and the two switches then flip its flags, update what the player sees and hears, and save. They
 * go through GameData::Main rather than Data, so they do nothing but log until a shared record
 * exists.
 */
#include "core/SettingsController.h"

#include "core/Backsound.h"
#include "core/GameData.h"
#include "core/SwitchPictures.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Service.h"
#include "platform/engine/World.h"
#include "platform/services/Application.h"
#include "platform/services/GameServices.h"

namespace {
// The hub's index in the scene list; it must change along with the hub's place there.
constexpr int kHubScene = 1;
}  // namespace

void SettingsController::Initialize() {
    Data = GameData::Create(true);
    GameData::Load();
    // Only the pictures are guarded: a repeated call still replaces and reloads the record.
    if (Initialized) return;
    if (SoundToggle) ShowSwitchPictures(SoundToggle.Get(), GameData::Main->UseSound);
    if (VibrateToggle) ShowSwitchPictures(VibrateToggle.Get(), GameData::Main->UseVibrate);
    Initialized = true;
}

void SettingsController::ToggleSound() {
    if (!GameData::Main) {
        Log::Info("settings: the sound switch was pressed before the save record was made");
        return;
    }
    // The flag is flipped in the record first, and that one new value then drives the picture, the
    // music and the save.
    const bool on = GameData::Main->UseSound = !GameData::Main->UseSound;
    ShowSwitchPictures(SoundToggle.Get(), on);
    if (options_.musicFollowsSound) {
        // A scene may have no music object; the switch still changes and is saved.
        if (Backsound* music = FindObjectOfType<Backsound>()) music->ToggleSound(on);
    }
    GameData::Save();
}

void SettingsController::ToggleVibrate() {
    if (!GameData::Main) {
        Log::Info("settings: the vibration switch was pressed before the save record was made");
        return;
    }
    const bool on = GameData::Main->UseVibrate = !GameData::Main->UseVibrate;
    ShowSwitchPictures(VibrateToggle.Get(), on);
    GameData::Save();
}

void SettingsController::Rate() {
    Application::OpenURL(RateURL);
}

void SettingsController::Home() {
    SceneManager::LoadScene(kHubScene);
}

void SettingsController::Leaderboard() {
    GameServices* services = Service<GameServices>::Get();
    if (!services) return;
    // Signing in and showing come from the one press: a sign-in that finishes at once shows the
    // boards now, one that takes longer shows them at the next press.
    if (!services->IsInitialized()) services->Initialize();
    if (services->IsInitialized()) services->ShowLeaderboards();
}
