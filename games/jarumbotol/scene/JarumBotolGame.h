#pragma once

#include "core/GameEntry.h"

// Paku Botol's entry in the game registry.
GameEntry JarumBotolGame();
