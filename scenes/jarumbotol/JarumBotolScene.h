#pragma once

// The Paku Botol scene: the player's lane and three opponents' lanes.
void BuildJarumBotolScene();

// The scene with the given number of opponents, for tests and benchmarks that need another.
void BuildJarumBotolScene(int opponents);
