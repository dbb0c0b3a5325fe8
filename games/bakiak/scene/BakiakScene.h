#pragma once

#include "games/bakiak/scene/BakiakLevelData.h"

// The Bakiak scene with the shipped levels of content/levels/bakiak.
void BuildBakiakScene();

// The Bakiak scene with the given levels, for tests and benchmarks that need their own.
void BuildBakiakScene(const Tavoro::Bakiak::LevelSet& levels);
