// What loading and checking the whole question bank costs, and what one quiz frame costs while
// a right answer's coin flies to the counter.
#include <benchmark/benchmark.h>

#include "games/tebakilmu/GameManager.h"
#include "games/tebakilmu/scene/QuizBankFile.h"
#include "games/tebakilmu/scene/TebakIlmuScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/Harness.h"

namespace {

using Tavoro::TebakIlmu::GameManager;
using Tavoro::TebakIlmu::LoadedQuizBank;
using Tavoro::TebakIlmu::QuizRules;

void BM_QuizBankLoadAndCheck(benchmark::State& state) {
    Log::SetSink([](LogLevel, std::string_view) {});
    std::size_t questions = 0;
    for (auto _ : state) {
        const LoadedQuizBank bank =
            Tavoro::TebakIlmu::LoadQuizBank(Tavoro::TebakIlmu::QuizFolder());
        questions = bank.questions.size();
        benchmark::DoNotOptimize(bank.questions.data());
    }
    state.counters["questions"] = static_cast<double>(questions);
    Log::SetSink({});
}
BENCHMARK(BM_QuizBankLoadAndCheck)->Unit(benchmark::kMillisecond);

// The quiz scene on the shipped bank, running headless at 60 frames a second in the tests'
// harness: a temporary data folder, the fake services, the log kept aside.
class QuizBenchScene {
public:
    QuizBenchScene() : harness_(1.0f / 60.0f) {
        const LoadedQuizBank bank =
            Tavoro::TebakIlmu::LoadQuizBank(Tavoro::TebakIlmu::QuizFolder());
        harness_.engine.scenes().SetSceneList(
            {{"TebakIlmu", [questions = bank.questions] { BuildTebakIlmuScene(questions); }}});
        harness_.engine.LoadScene(0);
        RunFrame();
    }

    GameManager& manager() const { return *FindObjectOfType<GameManager>(); }

    // Waits out any feedback, then presses the right answer: its coin starts to fly.
    void SendACoin() {
        while (manager().Answering()) RunFrame();
        if (manager().Rules().ShowedQuizCount() > QuizRules::kQuestionsPerQuiz) manager().Restart();
        for (const Ref<Button>& button : manager().View.AnswerButtons) {
            if (button->GetComponentInChildren<Text>(true)->text() !=
                manager().Rules().CurrentQuiz().CorrectAnswer) {
                continue;
            }
            const Vector2 at = button->GetComponent<RectTransform>()->ScreenRect().center();
            harness_.backend.Press(at);
            RunFrame();
            harness_.backend.Release(at);
            RunFrame();
            return;
        }
    }
    bool CoinsInFlight() const { return !manager().CoinCollects().empty(); }
    void RunFrame() { harness_.backend.RunFrame(); }

private:
    Harness harness_;
};

void BM_QuizFrameWithACoinInFlight(benchmark::State& state) {
    QuizBenchScene scene;
    scene.SendACoin();
    for (auto _ : state) {
        scene.RunFrame();
        if (!scene.CoinsInFlight()) {
            state.PauseTiming();
            scene.SendACoin();
            state.ResumeTiming();
        }
    }
    state.counters["objects"] = static_cast<double>(World::Current().ObjectCount());
}
BENCHMARK(BM_QuizFrameWithACoinInFlight)->Unit(benchmark::kMicrosecond);

// A new round with its first question laid out, and the frame after it.
void BM_QuizRoundStartAndNextFrame(benchmark::State& state) {
    QuizBenchScene scene;
    for (auto _ : state) {
        scene.manager().Restart();
        scene.RunFrame();
    }
    state.counters["objects"] = static_cast<double>(World::Current().ObjectCount());
}
BENCHMARK(BM_QuizRoundStartAndNextFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
