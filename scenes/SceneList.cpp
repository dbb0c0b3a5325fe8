#include "scenes/SceneList.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/engine/GameObject.h"
#include "presentation/UnsavedNotice.h"
#include "scenes/GameRegistry.h"
#include "scenes/HubScene.h"
#include "scenes/SceneIndex.h"
#include "scenes/ShopScene.h"
#include "scenes/StartupScene.h"

namespace {

// Every scene can tell the player that progress could not be saved, whichever one the failed
// save happens in.
SceneDefinition WithUnsavedNotice(SceneDefinition scene) {
    scene.build = [build = std::move(scene.build)] {
        build();
        GameObject::Create("UnsavedNotice")->AddComponent<UnsavedNotice>();
    };
    return scene;
}

}  // namespace

std::vector<SceneDefinition> BuildSceneList() {
    std::vector<SceneDefinition> scenes(SceneIndex::kShop + 1);
    scenes[SceneIndex::kStartup] = {"Startup", BuildStartupScene};
    scenes[SceneIndex::kHub] = {"Hub", BuildHubScene};
    scenes[SceneIndex::kShop] = {"Shop", BuildShopScene};
    for (const GameEntry& game : RegisteredGames()) {
        const auto index = static_cast<std::size_t>(game.sceneIndex);
        scenes.resize(std::max(scenes.size(), index + 1));
        // Two scenes on one place would be a registry slip no player should meet.
        assert(!scenes[index].build && "two scenes share a place in the scene list");
        scenes[index] = {game.sceneName, game.buildScene};
    }
    for (SceneDefinition& scene : scenes) {
        if (scene.build) scene = WithUnsavedNotice(std::move(scene));
    }
    return scenes;
}
