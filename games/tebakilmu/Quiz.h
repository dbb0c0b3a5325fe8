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

    bool operator==(const Quiz&) const = default;
};

}  // namespace Tavoro::TebakIlmu
