/*
 * Remembers the screen's shape on waking and compares it each update; the first difference reloads
 * the hub, and a flag stops further requests meanwhile.
 */
#include "scenes/HubShapeWatch.h"

#include "core/Resize.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "scenes/SceneIndex.h"

namespace {

bool ScreenIsWide() {
    return Resize::IsLandscape(Screen::width(), Screen::height());
}

}  // namespace

void HubShapeWatch::Awake() {
    builtWide_ = ScreenIsWide();
}

void HubShapeWatch::Update() {
    if (reloading_ || ScreenIsWide() == builtWide_) return;
    reloading_ = true;
    SceneManager::LoadScene(SceneIndex::kHub);
}
