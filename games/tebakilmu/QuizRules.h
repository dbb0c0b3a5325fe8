#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "games/tebakilmu/Quiz.h"

namespace Tavoro::TebakIlmu {

// How many wrong answers share the buttons with the right one.
constexpr std::size_t kWrongAnswersShown = 3;
// The longest texts the question area and an answer button hold at the scene's font sizes,
// in characters.
constexpr std::size_t kMaxQuestionLength = 150;
constexpr std::size_t kMaxAnswerLength = 40;

// What a question of the bank may give as its difficulty and its topic.
constexpr std::array<std::string_view, 3> kDifficulties = {"mudah", "sedang", "sulit"};
constexpr std::array<std::string_view, 5> kTopics = {"sejarah", "geografi", "budaya", "sains",
                                                     "kewarganegaraan"};

// The record has the right answer and at least three wrong ones to put on the buttons.
bool HasEnoughAnswers(const Quiz& quiz);

// Characters, not bytes, of a UTF-8 text.
std::size_t CharacterCount(const std::string& text);

// One thing wrong with a question of a bank: which question, and what.
struct QuizFault {
    std::size_t index;
    std::string what;
};

// Everything that keeps a question of the bank off the screen: a text that is empty, too long
// or padded with blanks; fewer than three wrong answers; two of the four shown answers alike
// (letter case and outer blanks aside, so no two buttons read the same); a question asked
// earlier in the bank. Empty when every question can be shown.
std::vector<QuizFault> BankFaults(const std::vector<Quiz>& bank);

}  // namespace Tavoro::TebakIlmu
