#pragma once

#include "games/jarumbotol/scene/JarumBotolStage.h"

// The Paku Botol scene: the player's lane and three opponents' lanes.
void BuildJarumBotolScene();

// The scene with the given number of opponents, each made by addOpponent when it is given, for
// tests and benchmarks that need another.
void BuildJarumBotolScene(int opponents,
                          const Tavoro::JarumBotol::Stage::OpponentMaker& addOpponent = {});
