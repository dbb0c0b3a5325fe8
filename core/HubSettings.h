#pragma once

#include "core/SettingsController.h"
#include "platform/engine/Ref.h"

class Text;

// The hub's settings: the sound and vibration switches over the stored record, and the coin
// balance. It makes the scene's shared record as the hub is created, before the music starts,
// so the music is silent from the first frame when the sound switch is off.
class HubSettings : public SettingsController {
public:
    HubSettings() : SettingsController(Options{.musicFollowsSound = true}) {}

    Ref<Text> CoinCounter;

    void Awake() override;
};
