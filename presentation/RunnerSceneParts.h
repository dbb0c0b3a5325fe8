#pragma once

#include <string>

// Scene pieces both runners are built of.

// The scene's skin catalogue from content/skins.json; when no skin can be read, one plain skin
// with a log line naming the game, so every character still has something to wear.
void BuildRunnerSkinCatalogue(const std::string& game);
