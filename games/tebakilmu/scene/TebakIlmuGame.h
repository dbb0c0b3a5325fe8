#pragma once

#include "core/GameEntry.h"

// Tebak Ilmu, the 20-question quiz, as the registry lists it ("Tebak Kata" to the player).
GameEntry TebakIlmuGame();
