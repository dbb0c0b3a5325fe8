/*
 * Resets the time scale and the orientation on waking, then hands the chosen scene index to
 * SceneManager unchanged.
 */
#include "core/MainGameManager.h"

#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

void MainGameManager::Awake() {
    Time::SetTimeScale(1.0f);
    Screen::SetOrientation(ScreenOrientation::Portrait);
}

void MainGameManager::LoadScene(int SceneIdx) {
    SceneManager::LoadScene(SceneIdx);
}
