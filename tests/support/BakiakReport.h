#pragma once

#include <optional>
#include <string>
#include <vector>

// One line the Bakiak bot prints at a level's end:
//   "bakiak level 3: won, 2 people, 3 coins, score 75, best 75"
struct BakiakLevelEnd {
    int level = 0;
    bool won = false;
    int coins = 0;
    int score = 0;
    int best = 0;
};

std::optional<BakiakLevelEnd> ParseBakiakReport(const std::string& line);
// Every such line of a program's output, in order; other lines are passed over.
std::vector<BakiakLevelEnd> BakiakReportsIn(const std::string& output);
