#pragma once

#include <vector>

#include "platform/engine/SceneManager.h"

// The game's scenes by build index: 0 is the start-up scene.
std::vector<SceneDefinition> BuildSceneList();
