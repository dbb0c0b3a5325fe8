#include "games/tebakilmu/scene/QuizBankFile.h"

#include <algorithm>
#include <optional>

#include "games/tebakilmu/QuizRules.h"
#include "platform/engine/Log.h"
#include "platform/storage/ContentFolder.h"
#include "platform/storage/ContentReader.h"

namespace Tavoro::TebakIlmu {

namespace {

// Far beyond any real bank or text; a question past them is no question of ours, a file past
// the first is no question list.
constexpr std::size_t kMaxQuestionsPerFile = 2000;
constexpr std::size_t kMaxWrongAnswers = 8;
constexpr std::size_t kMaxTextBytes = 1024;

// The lengths the buttons allow are checked by the bank's rules; here only the types count.
std::string ReadText(const ContentNode& node) {
    return node.Text(0, kMaxTextBytes);
}

Quiz ReadQuestion(const ContentNode& node) {
    if (!node.RequireObject()) return {};
    return Quiz{.Question = ReadText(node["question"]),
                .CorrectAnswer = ReadText(node["correctAnswer"]),
                .WrongAnswers = node["wrongAnswers"].List<std::string>(kMaxWrongAnswers, ReadText),
                .Difficulty = node["difficulty"].OneOf(kDifficulties),
                .Topic = node["topic"].OneOf(kTopics)};
}

// Each question is read on its own, so a question of the wrong shape costs only itself.
using ReadQuestions = std::vector<ContentResult<Quiz>>;

ReadQuestions ReadQuestionList(const ContentNode& root) {
    if (!root.RequireObject()) return {};
    return root["questions"].List<ContentResult<Quiz>>(
        kMaxQuestionsPerFile,
        [](const ContentNode& entry) { return entry.ReadAlone<Quiz>(ReadQuestion); });
}

// One question of a read file, before the bank's rules are applied: where it came from, and
// what it is or why it cannot be read.
struct RawQuestion {
    // "quiz/sejarah.json: questions[12]"
    std::string place;
    std::optional<Quiz> quiz;
    std::vector<std::string> faults;
};

// "quiz/sejarah.json: questions[12]: the question is empty; wrong answer 2 is empty"
std::string LeftOutLine(const RawQuestion& question) {
    std::string line = question.place + ":";
    for (std::size_t i = 0; i < question.faults.size(); ++i) {
        line += (i == 0 ? " " : "; ") + question.faults[i];
    }
    return line;
}

struct RawBank {
    std::vector<RawQuestion> questions;
    std::vector<LoadedQuizBank::RefusedFile> refused;

    void Add(ContentResult<ReadQuestions>&& read, const std::string& name) {
        if (!read.value) {
            refused.push_back({name, std::move(read.problems)});
            return;
        }
        for (std::size_t i = 0; i < read.value->size(); ++i) {
            ContentResult<Quiz>& entry = (*read.value)[i];
            RawQuestion question{
                name + ": questions[" + std::to_string(i) + "]", std::move(entry.value), {}};
            // Each problem reads "PLACE: what"; the line names the place once.
            const std::string prefix = question.place + ": ";
            for (const std::string& problem : entry.problems) {
                question.faults.push_back(
                    problem.starts_with(prefix) ? problem.substr(prefix.size()) : problem);
            }
            questions.push_back(std::move(question));
        }
    }

    // Keeps the questions the rules allow and names the others, one line each.
    LoadedQuizBank KeepSound() && {
        std::vector<Quiz> readable;
        std::vector<std::size_t> rawIndex;
        for (std::size_t i = 0; i < questions.size(); ++i) {
            if (!questions[i].quiz) continue;
            readable.push_back(*questions[i].quiz);
            rawIndex.push_back(i);
        }
        for (const QuizFault& fault : BankFaults(readable)) {
            questions[rawIndex[fault.index]].faults.push_back(fault.what);
        }
        LoadedQuizBank loaded;
        loaded.refused = std::move(refused);
        for (RawQuestion& question : questions) {
            if (question.faults.empty()) {
                loaded.questions.push_back(std::move(*question.quiz));
            } else {
                loaded.leftOut.push_back(LeftOutLine(question));
            }
        }
        return loaded;
    }
};

std::vector<std::filesystem::path> QuestionFiles(const std::filesystem::path& folder,
                                                 RawBank& bank) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() == ".json") files.push_back(it->path());
    }
    if (error) bank.refused.push_back({"quiz", {"quiz: the folder cannot be read"}});
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::vector<std::string> LoadedQuizBank::Problems() const {
    std::vector<std::string> all;
    for (const RefusedFile& file : refused) {
        all.insert(all.end(), file.problems.begin(), file.problems.end());
    }
    all.insert(all.end(), leftOut.begin(), leftOut.end());
    if (questions.empty()) all.push_back("quiz: there are no questions to ask");
    return all;
}

void LoadedQuizBank::LogProblems() const {
    for (const RefusedFile& file : refused) LogRefusedContent(file.name, file.problems);
    for (const std::string& problem : leftOut) Log::Info("Tebak Kata: left out " + problem);
}

std::filesystem::path QuizFolder() {
    return ContentPath("quiz");
}

LoadedQuizBank LoadQuizBank(const std::filesystem::path& folder) {
    RawBank bank;
    for (const std::filesystem::path& file : QuestionFiles(folder, bank)) {
        const std::string name = "quiz/" + file.filename().string();
        bank.Add(ReadKeptContentFile<ReadQuestions>(file, "quiz questions", ReadQuestionList, name),
                 name);
    }
    return std::move(bank).KeepSound();
}

LoadedQuizBank ReadQuizText(const std::string& text, const std::string& name) {
    RawBank bank;
    bank.Add(ReadContentText<ReadQuestions>(text, name, ReadQuestionList), name);
    return std::move(bank).KeepSound();
}

}  // namespace Tavoro::TebakIlmu
