#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// One entry of the scene list: a name and the code that assembles the scene's objects.
struct SceneDefinition {
    std::string name;
    std::function<void()> build;
};

// The scene that is loaded now.
struct Scene {
    int buildIndex = -1;
    std::string name;
};

// Scenes are addressed by their index in the scene list: 0 is the start-up scene, 1 the hub.
class SceneManager {
public:
    // Swaps scenes at the end of the frame: every object not kept with DontDestroyOnLoad is
    // destroyed, then the new scene is built. An index outside the list logs an error.
    static void LoadScene(int buildIndex);
    static Scene GetActiveScene();
    static int sceneCountInBuildSettings();
};

class SceneState {
public:
    void SetSceneList(std::vector<SceneDefinition> scenes) { scenes_ = std::move(scenes); }
    const std::vector<SceneDefinition>& Scenes() const { return scenes_; }
    void Request(int buildIndex) { pending_ = buildIndex; }
    // Unloads the current scene and builds the requested one, if any was requested.
    void ApplyPending();
    // Builds a scene right away: all of its objects, then Awake on all, then OnEnable. It frees
    // the old scene's objects, so it runs between frames or at the end of one, never inside a
    // phase (World::FreeDestroyed asserts).
    bool LoadNow(int buildIndex);
    const Scene& Active() const { return active_; }
    // A place of the list may be empty (a game not built yet); it holds no scene.
    bool Holds(int buildIndex) const {
        return buildIndex >= 0 && buildIndex < static_cast<int>(scenes_.size()) &&
               scenes_[static_cast<size_t>(buildIndex)].build;
    }

private:
    std::vector<SceneDefinition> scenes_;
    std::optional<int> pending_;
    Scene active_;
};
