#include "scenes/SceneList.h"

#include "scenes/HubScene.h"
#include "scenes/SceneIndex.h"
#include "scenes/ShopScene.h"
#include "scenes/StartupScene.h"
#include "scenes/bakiak/BakiakScene.h"

std::vector<SceneDefinition> BuildSceneList() {
    std::vector<SceneDefinition> scenes(4);
    scenes[SceneIndex::kStartup] = {"Startup", BuildStartupScene};
    scenes[SceneIndex::kHub] = {"Hub", BuildHubScene};
    scenes[SceneIndex::kBakiak] = {"Bakiak", [] { BuildBakiakScene(); }};
    scenes[SceneIndex::kShop] = {"Shop", BuildShopScene};
    return scenes;
}
