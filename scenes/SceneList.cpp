#include "scenes/SceneList.h"

#include "scenes/StartupScene.h"

std::vector<SceneDefinition> BuildSceneList() {
    return {
        {"Startup", BuildStartupScene},
    };
}
