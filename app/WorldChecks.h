#pragma once

#include <cstdint>
#include <string>

#include "platform/replay/Replay.h"

// The world's checks a recording takes and a replay compares: once a second of frames.
namespace WorldChecks {

// Frames between two checks at the frame time a run starts with.
std::uint64_t FramesPerCheck(float frameTime);
// The world as it stands after the frame; the random numbers counted from the process's start.
WorldCheck Take(std::uint64_t frame);
// What differs between a recorded check and the replay's: "the objects' places differ, 131
// objects where the recording had 133".
std::string WhatDiffers(const WorldCheck& recorded, const WorldCheck& now);

}  // namespace WorldChecks
