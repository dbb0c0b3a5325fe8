/*
 * Checks how the engine runs coroutines started by components: when a step resumes, how a wait
 * hands over its value and what ends a routine early. Tests start a routine on a Runner or
 * Receiver, then step frames of 0.02 seconds through the headless backend and read the notes the
 * routine left. Runner keeps its notes in itself, while Receiver writes to the fixture's steps and
 * post, which can still be read once the component is gone. Post also counts polls and cancels,
 * which shows how a wait was treated even when its routine noted nothing.
 */
#include <gtest/gtest.h>

#include <coroutine>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace {

class Runner : public Component {
public:
    std::vector<std::string> steps;

    // The text is taken by value because a coroutine keeps its parameters in its frame; a
    // reference to the temporary string made from a literal would dangle by the time the wait
    // ends.
    Routine WaitThenNote(float seconds, std::string what) {
        co_await WaitForSeconds{seconds};
        steps.push_back(what);
    }
    Routine EveryFrame(int frames) {
        for (int i = 0; i < frames; ++i) {
            steps.push_back("frame " + std::to_string(Time::frameCount()));
            co_await NextFrame{};
        }
    }
    Routine Outer() {
        steps.push_back("outer begins");
        // Inner begins within this same step and runs up to its own wait; Outer goes on in the
        // frame in which Inner ends.
        co_await Inner();
        steps.push_back("outer ends");
    }
    Routine Inner() {
        steps.push_back("inner begins");
        co_await WaitForSeconds{0.05f};
        steps.push_back("inner ends");
    }
    Routine UntilFlag() {
        co_await WaitUntil{[this] { return flag; }};
        steps.push_back("flag seen");
    }
    Routine StopsItself() {
        co_await NextFrame{};
        steps.push_back("before");
        // Stopping does not cut the running step short: the body goes on to the next co_await and
        // is not resumed from there, so "after" is not noted.
        StopCoroutine(self);
        co_await NextFrame{};
        steps.push_back("after");
    }
    Routine DestroysOwnObject() {
        co_await NextFrame{};
        Destroy(gameObject());
        co_await NextFrame{};
        steps.push_back("survived destroy");
    }

    bool flag = false;
    Coroutine self;
};

// What a parcel wait watches: the value once it arrives, and what the wait was asked.
struct Post {
    std::optional<std::string> value;
    int polls = 0;
    int cancels = 0;
    std::function<void()> onPoll;  // game code run inside the wait's check
};

// Waits for a value that arrives later, as a transfer does, and hands it over on resuming.
class Parcel : public EngineWait {
public:
    explicit Parcel(Post& post) : post_(post) {}
    bool Ready() override {
        ++post_.polls;
        // The hook runs before the value is looked at, so it may stop the very routine that is
        // waiting. post_ is still read after that, which needs this object alive until Ready
        // returns.
        if (post_.onPoll) post_.onPoll();
        return post_.value.has_value();
    }
    void Cancel() noexcept override { ++post_.cancels; }
    // Dereferences the optional unchecked, so it may run only after Ready has returned true.
    std::string await_resume() { return *post_.value; }

private:
    Post& post_;
};

// Notes when the routine frame holding it goes away.
struct FrameNote {
    std::vector<std::string>& steps;
    std::string what;
    // Runs both when the routine ends by itself and when its frame is destroyed at a co_await, so
    // these notes show the order in which frames are freed.
    ~FrameNote() { steps.push_back(what); }
};

// Its post and steps live outside it, since some tests destroy it.
class Receiver : public Component {
public:
    std::vector<std::string>* steps = nullptr;
    Post* post = nullptr;

    Routine Fetch() {
        const std::string got = co_await Parcel{*post};
        steps->push_back("got " + got);
    }
    Routine Outer() {
        FrameNote note{*steps, "outer gone"};
        co_await Middle();
        steps->push_back("outer resumed");
    }
    Routine Middle() {
        FrameNote note{*steps, "middle gone"};
        co_await Fetch();
        steps->push_back("middle resumed");
    }
};

// Asks at compile time whether a routine's promise accepts A in a co_await; the call inside the
// requires expression is never executed.
template <class A>
concept AwaitableInARoutine = requires(Routine::promise_type& promise, A awaited) {
    promise.await_transform(awaited);
};
static_assert(AwaitableInARoutine<NextFrame> && AwaitableInARoutine<Parcel>);
static_assert(AwaitableInARoutine<Routine>);
// Only engine waits and routines: an awaitable the routine pass cannot poll is refused.
static_assert(!AwaitableInARoutine<std::suspend_always>);

class RoutineTest : public ::testing::Test {
protected:
    Receiver* MakeReceiver() {
        auto* receiver = GameObject::Create("receiver")->AddComponent<Receiver>();
        receiver->steps = &steps;
        receiver->post = &post;
        return receiver;
    }

    Engine engine;
    HeadlessBackend backend{engine, 0.02f};
    Runner* runner = GameObject::Create("runner")->AddComponent<Runner>();
    std::vector<std::string> steps;
    Post post;
};

TEST_F(RoutineTest, FirstStepRunsAtOnce) {
    runner->StartCoroutine(runner->Outer());
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"outer begins", "inner begins"}));
}

TEST_F(RoutineTest, GameTimeWaitEndsAfterItsSeconds) {
    runner->StartCoroutine(runner->WaitThenNote(0.1f, "done"));
    backend.RunFrames(4);
    EXPECT_TRUE(runner->steps.empty());
    // Five frames of 0.02 seconds make up the 0.1; after four only 0.08 has passed.
    backend.RunFrame();
    EXPECT_EQ(runner->steps, std::vector<std::string>{"done"});
}

TEST_F(RoutineTest, GameTimeWaitDoesNotAdvanceAtTimeScaleZero) {
    runner->StartCoroutine(runner->WaitThenNote(0.1f, "done"));
    Time::SetTimeScale(0.0f);
    // At normal scale these frames would last 2 seconds, twenty times the wait.
    backend.RunFrames(100);
    EXPECT_TRUE(runner->steps.empty());
    Time::SetTimeScale(1.0f);
    backend.RunFrames(5);
    EXPECT_EQ(runner->steps.size(), 1u);
}

TEST_F(RoutineTest, SubRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    runner->StartCoroutine(runner->Outer());
    backend.RunFrames(2);
    EXPECT_EQ(runner->steps.size(), 2u);
    // Two frames give 0.04 of Inner's 0.05 seconds, the third 0.06. Outer's last note must come in
    // that same frame, not one later.
    backend.RunFrame();
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"outer begins", "inner begins", "inner ends",
                                                       "outer ends"}));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    runner->StartCoroutine(runner->EveryFrame(3));
    backend.RunFrames(3);
    // The first note is made at the start, before a frame has run, while the count is still 0. The
    // third frame only lets the loop finish.
    EXPECT_EQ(runner->steps, (std::vector<std::string>{"frame 0", "frame 1", "frame 2"}));
}

TEST_F(RoutineTest, RoutineStartedInTheRoutinePassWaitsForTheNextFrame) {
    class Chain : public Component {
    public:
        std::vector<std::uint64_t> frames;
        Routine First() {
            co_await NextFrame{};
            StartCoroutine(Second());
        }
        Routine Second() {
            frames.push_back(Time::frameCount());
            co_await NextFrame{};
            frames.push_back(Time::frameCount());
        }
    };
    Chain* chain = GameObject::Create("chain")->AddComponent<Chain>();
    chain->StartCoroutine(chain->First());
    backend.RunFrames(3);
    ASSERT_EQ(chain->frames.size(), 2u);
    // Second notes its first number while the routine pass is resuming First. Were it resumed
    // again in that same pass, both entries would be equal.
    EXPECT_EQ(chain->frames[1], chain->frames[0] + 1);
}

TEST_F(RoutineTest, StopCoroutineEndsItAndStaleStopsAreHarmless) {
    Coroutine handle = runner->StartCoroutine(runner->WaitThenNote(0.04f, "done"));
    runner->StopCoroutine(handle);
    backend.RunFrames(5);
    EXPECT_TRUE(runner->steps.empty());
    // A handle already stopped, an empty one and a number given to no routine must each be
    // ignored.
    runner->StopCoroutine(handle);
    runner->StopCoroutine(Coroutine{});
    runner->StopCoroutine(Coroutine{987654});
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineMayStopItselfMidStep) {
    // The handle is only known once the first step is over, so the stop comes in the second.
    runner->self = runner->StartCoroutine(runner->StopsItself());
    backend.RunFrames(3);
    EXPECT_EQ(runner->steps, std::vector<std::string>{"before"});
}

TEST_F(RoutineTest, WaitUntilResumesWhenThePredicateHolds) {
    runner->StartCoroutine(runner->UntilFlag());
    backend.RunFrames(3);
    EXPECT_TRUE(runner->steps.empty());
    runner->flag = true;
    backend.RunFrame();
    EXPECT_EQ(runner->steps, std::vector<std::string>{"flag seen"});
}

TEST_F(RoutineTest, RoutinesEndWhenTheirObjectIsDeactivatedOrDestroyed) {
    runner->StartCoroutine(runner->WaitThenNote(0.04f, "done"));
    runner->gameObject()->SetActive(false);
    runner->gameObject()->SetActive(true);
    // Switching the object on again does not bring the routine back, though five frames are well
    // past its 0.04 seconds.
    backend.RunFrames(5);
    EXPECT_TRUE(runner->steps.empty());

    runner->StartCoroutine(runner->DestroysOwnObject());
    backend.RunFrames(4);
    // The runner goes away with its object, so its notes cannot be read here; the engine's count
    // is asked instead.
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectStartsNothing) {
    LogCapture log;
    runner->gameObject()->SetActive(false);
    EXPECT_FALSE(runner->StartCoroutine(runner->WaitThenNote(0.0f, "done")));
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(RoutineTest, AWaitOfItsOwnResumesItsRoutineWhenReadyWithItsValue) {
    Receiver* receiver = MakeReceiver();
    receiver->StartCoroutine(receiver->Fetch());
    backend.RunFrames(3);
    EXPECT_TRUE(steps.empty());
    // One check per frame and none at the start: three frames, three polls.
    EXPECT_EQ(post.polls, 3);
    post.value = "parcel";
    backend.RunFrame();
    EXPECT_EQ(steps, std::vector<std::string>{"got parcel"});
    EXPECT_EQ(post.cancels, 0);
    EXPECT_EQ(engine.routines().Count(), 0u);
}

// One way to end a waiting routine; the name becomes the last part of the test's name.
struct Ending {
    const char* name;
    std::function<void(Receiver& receiver, Coroutine handle, Engine& engine)> end;
};

class EndingTest : public RoutineTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(EndingTest, ARoutineEndedWhileWaitingCancelsItsWaitOnceAndNeverResumes) {
    Receiver* receiver = MakeReceiver();
    const Coroutine handle = receiver->StartCoroutine(receiver->Fetch());
    backend.RunFrames(2);
    GetParam().end(*receiver, handle, engine);
    backend.RunFrames(2);
    // Had the routine survived, the next frame would find the value and note "got too late".
    post.value = "too late";
    backend.RunFrames(3);
    EXPECT_EQ(post.cancels, 1);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(engine.routines().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EndingTest,
    ::testing::Values(
        Ending{"Stopped", [](Receiver& r, Coroutine h, Engine&) { r.StopCoroutine(h); }},
        Ending{"ObjectDestroyed", [](Receiver& r, Coroutine, Engine&) { Destroy(r.gameObject()); }},
        Ending{"ComponentDestroyed", [](Receiver& r, Coroutine, Engine&) { Destroy(&r); }},
        Ending{"ObjectDeactivated",
               [](Receiver& r, Coroutine, Engine&) { r.gameObject()->SetActive(false); }},
        Ending{"AllCleared", [](Receiver&, Coroutine, Engine& e) { e.routines().Clear(); }},
        // The wait's own check stops it: its frame must outlive the check.
        Ending{"StoppedFromItsOwnCheck",
               [](Receiver& r, Coroutine h, Engine&) {
                   // Only sets the trap: the stop itself happens at the next poll, in the first
                   // frame run after this.
                   r.post->onPoll = [&r, h] { r.StopCoroutine(h); };
               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, StoppingAChainOfSubRoutinesCancelsTheInnermostWaitAndFreesEveryFrame) {
    Receiver* receiver = MakeReceiver();
    const Coroutine handle = receiver->StartCoroutine(receiver->Outer());
    backend.RunFrames(2);
    receiver->StopCoroutine(handle);
    // The stop works at once, without a frame in between, and frees the frames from the inside
    // out. Fetch holds no FrameNote, so its end shows in the cancel count.
    EXPECT_EQ(post.cancels, 1);
    EXPECT_EQ(steps, (std::vector<std::string>{"middle gone", "outer gone"}));
    post.value = "too late";
    backend.RunFrames(2);
    EXPECT_EQ(post.cancels, 1);
    EXPECT_EQ(steps.size(), 2u);
}

}  // namespace
