#pragma once

#include <vector>

#include "games/tebakilmu/Quiz.h"

// The quiz scene with the shipped question bank; questions that cannot be shown are left out,
// each with one log line.
void BuildTebakIlmuScene();
// The quiz scene asking from the given bank.
void BuildTebakIlmuScene(const std::vector<Tavoro::TebakIlmu::Quiz>& bank);
