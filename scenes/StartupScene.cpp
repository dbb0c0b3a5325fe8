#include "scenes/StartupScene.h"

#include "scenes/SoundPlayerObject.h"

void BuildStartupScene() {
    BuildSoundPlayerObject();
}
