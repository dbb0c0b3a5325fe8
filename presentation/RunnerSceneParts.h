#pragma once

#include <string>

#include "platform/engine/Template.h"

// Scene pieces both runners are built of.

// The scene's skin catalogue from content/skins.json; when no skin can be read, one plain skin
// with a log line naming the game, so every character still has something to wear.
void BuildRunnerSkinCatalogue(const std::string& game);

// The flying coin picture; it never takes the pointer from the buttons it passes.
Template MakeCoinPicture();
