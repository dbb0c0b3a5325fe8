/*
 * Boils the world down to a few values by which two runs can be compared. Take reads the engine's
 * current state, so the moment of the call matters; WhatDiffers puts the differences into one
 * line, empty when scene, objects, draws and transforms all agree.
 */
#include "app/WorldChecks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/engine/WorldHash.h"

namespace WorldChecks {

std::uint64_t FramesPerCheck(float frameTime) {
    // A frame time of 1/60 gives 60; one of 5 seconds rounds to 0 and is raised to 1, since
    // RunCapture divides by the result.
    return static_cast<std::uint64_t>(std::max(1.0, std::round(1.0 / frameTime)));
}

WorldCheck Take(std::uint64_t frame) {
    WorldCheck check;
    check.frame = frame;
    check.scene = SceneManager::GetActiveScene().buildIndex;
    check.objects = World::Current().ObjectCount();
    check.randomDraws = Random::Draws();
    check.transforms = HashWorldTransforms();
    return check;
}

// The frame numbers are not compared, so the caller must pair checks of the same frame.
std::string WhatDiffers(const WorldCheck& recorded, const WorldCheck& now) {
    std::vector<std::string> parts;
    if (now.scene != recorded.scene) {
        parts.push_back("scene " + std::to_string(now.scene) + " is on where the recording had " +
                        std::to_string(recorded.scene));
    }
    if (now.objects != recorded.objects) {
        parts.push_back(std::to_string(now.objects) + " objects where the recording had " +
                        std::to_string(recorded.objects));
    }
    if (now.randomDraws != recorded.randomDraws) {
        parts.push_back(std::to_string(now.randomDraws) +
                        " random numbers drawn where the recording drew " +
                        std::to_string(recorded.randomDraws));
    }
    if (now.transforms != recorded.transforms) {
        parts.push_back("the objects' names, places, turns or sizes differ");
    }
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

}  // namespace WorldChecks
