/*
 * Picks the bot's level-end reports out of a program's output by matching each whole line against
 * one regular expression.
 */
#include "tests/support/BakiakReport.h"

#include <regex>
#include <sstream>

std::optional<BakiakLevelEnd> ParseBakiakReport(const std::string& line) {
    static const std::regex pattern(
        R"(bakiak level (\d+): (won|lost), (\d+) people, (\d+) coins, score (\d+), best (\d+))");
    std::smatch m;
    if (!std::regex_match(line, m, pattern)) return std::nullopt;
    // Group 3, the people count, is matched but not kept, so the coins come from group 4.
    return BakiakLevelEnd{std::stoi(m[1]), m[2] == "won", std::stoi(m[4]), std::stoi(m[5]),
                          std::stoi(m[6])};
}

std::vector<BakiakLevelEnd> BakiakReportsIn(const std::string& output) {
    std::vector<BakiakLevelEnd> ends;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (const auto end = ParseBakiakReport(line)) ends.push_back(*end);
    }
    return ends;
}
