#pragma once

#include <string>
#include <vector>

namespace Tavoro::TebakIlmu {

// One question of the bank: its text, the right answer and the wrong ones. Exactly the first
// three wrong answers go on the buttons.
struct Quiz {
    std::string Question;
    std::string CorrectAnswer;
    std::vector<std::string> WrongAnswers;
    // How hard the question is and what it asks about, as the bank names them (kDifficulties,
    // kTopics); they keep the bank's mix in balance, and the draw takes no notice of them.
    std::string Difficulty{};
    std::string Topic{};

    bool operator==(const Quiz&) const = default;
};

}  // namespace Tavoro::TebakIlmu
