/*
 * Splits a scene change into a request and a swap: LoadScene only checks the index and notes it,
 * and ApplyPending later passes it to LoadNow. A second request before then replaces the first.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/internal/WorldRunner.h"

void SceneManager::LoadScene(int buildIndex) {
    SceneState& scenes = Engine::Current().scenes();
    if (!scenes.Holds(buildIndex)) {
        Log::Error("there is no scene " + std::to_string(buildIndex) + " in the scene list");
        return;
    }
    scenes.Request(buildIndex);
}

Scene SceneManager::GetActiveScene() {
    return Engine::Current().scenes().Active();
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(Engine::Current().scenes().Scenes().size());
}

void SceneState::ApplyPending() {
    if (!pending_) return;
    const int index = *pending_;
    // Emptied before the load, so a LoadScene call made while the scene is built stays pending for
    // the next ApplyPending.
    pending_.reset();
    LoadNow(index);
}

bool SceneState::LoadNow(int buildIndex) {
    if (!Holds(buildIndex)) {
        Log::Error("there is no scene " + std::to_string(buildIndex) + " in the scene list");
        return false;
    }
    WorldRunner& world = WorldRunner::Current();
    world.UnloadScene();
    // Set before build() runs, so building code that asks for the active scene gets the new one.
    active_ = Scene{buildIndex, scenes_[static_cast<size_t>(buildIndex)].name};
    world.BeginBatch();
    scenes_[static_cast<size_t>(buildIndex)].build();
    world.EndBatch();
    return true;
}
