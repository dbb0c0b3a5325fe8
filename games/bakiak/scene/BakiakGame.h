#pragma once

#include "core/GameEntry.h"

// Bakiak as the game registry knows it.
GameEntry BakiakGame();
