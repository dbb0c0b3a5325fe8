#pragma once

#include "games/balapkarung/scene/BalapKarungLevelData.h"

// The Balap Karung scene with the shipped levels of content/levels/balapkarung (or the
// built-in ones when those are refused).
void BuildBalapKarungScene();

// The Balap Karung scene with the given levels, for tests and benchmarks that need their own.
void BuildBalapKarungScene(const Tavoro::BalapKarung::LevelSet& levels);
