// A question file's text is refused whole, or its questions are kept or left out one by one;
// whatever is kept fits the quiz's buttons and names a known difficulty and topic, and nothing
// may crash the reader.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "games/tebakilmu/QuizRules.h"
#include "games/tebakilmu/scene/QuizBankFile.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Tavoro::TebakIlmu::LoadedQuizBank;
    using Tavoro::TebakIlmu::Quiz;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const LoadedQuizBank bank = Tavoro::TebakIlmu::ReadQuizText(text, "fuzzed.json");
    for (const LoadedQuizBank::RefusedFile& refused : bank.refused) {
        Require(!refused.problems.empty());
    }
    Require(bank.refused.empty() || bank.questions.empty());
    Require(bank.questions.size() <= 2000);
    for (const Quiz& quiz : bank.questions) {
        Require(quiz.Question.size() <= 1024 && quiz.CorrectAnswer.size() <= 1024);
        Require(quiz.WrongAnswers.size() <= 8);
        for (const std::string& wrong : quiz.WrongAnswers) Require(wrong.size() <= 1024);
        Require(std::ranges::find(Tavoro::TebakIlmu::kDifficulties, quiz.Difficulty) !=
                Tavoro::TebakIlmu::kDifficulties.end());
        Require(std::ranges::find(Tavoro::TebakIlmu::kTopics, quiz.Topic) !=
                Tavoro::TebakIlmu::kTopics.end());
    }
    return 0;
}
