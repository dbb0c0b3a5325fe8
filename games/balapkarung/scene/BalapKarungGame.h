#pragma once

#include "core/GameEntry.h"

// Balap Karung as the game registry knows it.
GameEntry BalapKarungGame();
