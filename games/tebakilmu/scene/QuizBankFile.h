#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "games/tebakilmu/Quiz.h"

namespace Tavoro::TebakIlmu {

// The shipped question bank: every .json file of content/quiz/.
std::filesystem::path QuizFolder();

// A file that is no question list is refused whole; a question of the wrong shape (a member
// missing or of the wrong type, more than eight wrong answers, a difficulty or topic the bank
// does not know) or one that breaks the rules (see BankFaults) is left out alone, and the rest
// of its file is read.
struct LoadedQuizBank {
    struct RefusedFile {
        std::string name;
        std::vector<std::string> problems;
    };
    // The questions that can be shown, file after file in name order, each file in its order.
    std::vector<Quiz> questions;
    std::vector<RefusedFile> refused;
    // One line per question left out, naming all its faults:
    // "quiz/sejarah.json: questions[12]: difficulty: is missing; wrong answer 2 is empty"
    std::vector<std::string> leftOut;

    // Every problem of both kinds, refused files first.
    std::vector<std::string> Problems() const;
    // One line per refused file and per question left out.
    void LogProblems() const;
};

// Reads the bank from the .json files of folder, in file name order; a question asked in an
// earlier file counts as asked twice.
LoadedQuizBank LoadQuizBank(const std::filesystem::path& folder);

// One question file's text: {"questions": [{"question": ..., "correctAnswer": ...,
// "wrongAnswers": [...], "difficulty": ..., "topic": ...}, ...]}. Problems are named after name.
LoadedQuizBank ReadQuizText(const std::string& text, const std::string& name);

}  // namespace Tavoro::TebakIlmu
