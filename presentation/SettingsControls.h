#pragma once

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

class SettingsController;

// Gives a game scene's sound and vibration switches and its home buttons click listeners that
// call the scene's settings controller.
void WireSettingsControls(const Ref<Button>& sound, const Ref<Button>& vibrate,
                          const std::vector<Ref<Button>>& homeButtons,
                          SettingsController* settings);

// The pause control shows the pause panel and pauses the game; the resume control hides the
// panel and resumes it. Level is the game's level controller, with Pause() and Resume().
template <class Level>
void WirePauseControls(const Ref<Button>& pause, const Ref<Button>& resume,
                       const Ref<GameObject>& pauseMenu, Level* level) {
    const Ref<Level> lm = level;
    pause->onClick.AddPersistentListener([lm, pauseMenu] {
        if (pauseMenu) pauseMenu->SetActive(true);
        if (lm) lm->Pause();
    });
    resume->onClick.AddPersistentListener([lm, pauseMenu] {
        if (pauseMenu) pauseMenu->SetActive(false);
        if (lm) lm->Resume();
    });
}
