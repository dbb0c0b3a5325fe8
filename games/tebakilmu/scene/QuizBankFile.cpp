#include "games/tebakilmu/scene/QuizBankFile.h"

#include <algorithm>

#include "games/tebakilmu/QuizRules.h"
#include "platform/engine/Log.h"
#include "platform/storage/ContentFolder.h"
#include "platform/storage/ContentReader.h"

namespace Tavoro::TebakIlmu {

namespace {

// Far beyond any real bank or text; a file past them is no question list of ours.
constexpr std::size_t kMaxQuestionsPerFile = 2000;
constexpr std::size_t kMaxWrongAnswers = 8;
constexpr std::size_t kMaxTextBytes = 1024;

// The lengths the buttons allow are checked per question, so a long text leaves out only its
// own question; here only the types count.
std::string ReadText(const ContentNode& node) {
    return node.Text(0, kMaxTextBytes);
}

Quiz ReadQuestion(const ContentNode& node) {
    if (!node.RequireObject()) return {};
    return Quiz{.Question = ReadText(node["question"]),
                .CorrectAnswer = ReadText(node["correctAnswer"]),
                .WrongAnswers = node["wrongAnswers"].List<std::string>(kMaxWrongAnswers, ReadText)};
}

std::vector<Quiz> ReadQuestionList(const ContentNode& root) {
    if (!root.RequireObject()) return {};
    return root["questions"].List<Quiz>(kMaxQuestionsPerFile, ReadQuestion);
}

// Where each question of a bank came from, for its problems.
struct Origin {
    std::string file;
    std::size_t index;
};

// The questions of the read files, with where each came from, before the rules are applied.
struct RawBank {
    std::vector<Quiz> questions;
    std::vector<Origin> origins;
    std::vector<LoadedQuizBank::RefusedFile> refused;

    void Add(ContentResult<std::vector<Quiz>>&& read, const std::string& name) {
        if (!read.value) {
            refused.push_back({name, std::move(read.problems)});
            return;
        }
        for (std::size_t i = 0; i < read.value->size(); ++i) {
            questions.push_back(std::move((*read.value)[i]));
            origins.push_back({name, i});
        }
    }

    // Keeps the questions the rules allow and names the others after their file and place.
    LoadedQuizBank KeepSound() && {
        LoadedQuizBank loaded;
        loaded.refused = std::move(refused);
        std::vector<bool> faulty(questions.size(), false);
        for (const QuizFault& fault : BankFaults(questions)) {
            faulty[fault.index] = true;
            const Origin& from = origins[fault.index];
            loaded.leftOut.push_back(from.file + ": questions[" + std::to_string(from.index) +
                                     "]: " + fault.what);
        }
        for (std::size_t i = 0; i < questions.size(); ++i) {
            if (!faulty[i]) loaded.questions.push_back(std::move(questions[i]));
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
        bank.Add(ReadContentFile<std::vector<Quiz>>(file, ReadQuestionList, name), name);
    }
    return std::move(bank).KeepSound();
}

LoadedQuizBank ReadQuizText(const std::string& text, const std::string& name) {
    RawBank bank;
    bank.Add(ReadContentText<std::vector<Quiz>>(text, name, ReadQuestionList), name);
    return std::move(bank).KeepSound();
}

}  // namespace Tavoro::TebakIlmu
