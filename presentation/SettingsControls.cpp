/*
 * Binds button presses to the settings controller through listeners that outlive this call and do
 * nothing when the controller reference is empty.
 */
#include "presentation/SettingsControls.h"

#include "core/SettingsController.h"

void WireSettingsControls(const Ref<Button>& sound, const Ref<Button>& vibrate,
                          const std::vector<Ref<Button>>& homeButtons,
                          SettingsController* settings) {
    // The listeners copy this Ref, since the parameters are gone by the time a button is pressed.
    const Ref<SettingsController> gm = settings;
    sound->onClick.AddPersistentListener([gm] {
        if (gm) gm->ToggleSound();
    });
    vibrate->onClick.AddPersistentListener([gm] {
        if (gm) gm->ToggleVibrate();
    });
    for (const Ref<Button>& home : homeButtons) {
        home->onClick.AddPersistentListener([gm] {
            if (gm) gm->Home();
        });
    }
}
