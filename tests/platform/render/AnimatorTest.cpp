/*
 * Checks how an animator moves through the states of a controller: when transitions are taken,
 * what uses up a trigger, how normalized time advances and what is logged on misuse. The tests
 * share one controller modelling a person, built afresh for each test, and drive animators by
 * setting parameters or calling Play and then running frames. Parameters only take effect on the
 * state when a frame runs, while Play acts at once. Time is read as a count of loops, so 2.5 means
 * halfway through the third.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/Animator.h"

namespace {

using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

// Builds a transition from its parts. Without hasExitTime it may be taken as soon as its
// conditions hold; with it, the source state must also reach its end.
AnimatorTransition On(std::string from, std::string to, std::vector<AnimatorCondition> conditions,
                      bool hasExitTime = false) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.hasExitTime = hasExitTime;
    return t;
}

// A trigger is tested with the same If mode as a bool, so the threshold of 0 plays no part.
AnimatorCondition Trigger(std::string name) {
    return {Mode::If, std::move(name), 0.0f};
}

// A person: idles, runs on "Run", pushes from anywhere on "Push", jumps once on "Jump" and lands
// back in idle, and picks a dance by the float "Random" and the int "Level".
std::shared_ptr<AnimatorController> PersonController() {
    auto c = std::make_shared<AnimatorController>();
    // Each state lists its name, length in seconds, whether it loops, and speed. Jump is the only
    // one that does not loop.
    c->states = {{"Idle1", 1.0f, true, 1.0f},  {"Run", 0.5f, true, 1.0f},
                 {"Push", 1.0f, true, 1.0f},   {"Jump", 0.5f, false, 1.0f},
                 {"Dance1", 2.0f, true, 1.0f}, {"Wave", 1.0f, true, 2.0f}};
    c->defaultState = "Idle1";
    // After name and type come the default float, int and bool, in that order, so Level starts at
    // 3 and Grounded at true.
    c->parameters = {{"Run", Type::Trigger},        {"Push", Type::Trigger},
                     {"Jump", Type::Trigger},       {"Random", Type::Float, 0.25f},
                     {"Level", Type::Int, 0.0f, 3}, {"Grounded", Type::Bool, 0, 0, true},
                     {"Wave", Type::Trigger}};
    // With the bar on self-transitions a second Push neither restarts the state nor uses up the
    // trigger.
    AnimatorTransition push = On(AnimatorController::kAnyState, "Push", {Trigger("Push")});
    push.canTransitionToSelf = false;
    c->transitions = {
        push,
        On("Idle1", "Run", {Trigger("Run")}),
        On("Idle1", "Jump", {Trigger("Jump")}),
        On("Jump", "Idle1", {}, true),
        On("Idle1", "Dance1", {{Mode::Greater, "Random", 0.5f}, {Mode::Equals, "Level", 7}}),
        On("Idle1", "Wave", {Trigger("Wave")}),
        On("Wave", "Idle1", {{Mode::IfNot, "Grounded"}}, true),
    };
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    // A frame of 1/8 s keeps every sum of times exact in floats.
    static constexpr float kFrame = 0.125f;

    // The controller is assigned after the component exists, with no frame in between. A null one
    // is accepted, which the test without a controller relies on.
    Animator* MakeAnimator(std::shared_ptr<const AnimatorController> controller) {
        Animator* a = GameObject::Create("Person")->AddComponent<Animator>();
        a->runtimeAnimatorController = std::move(controller);
        return a;
    }

    std::string State(Animator* a) { return a->GetCurrentAnimatorStateInfo(0).name; }
    // Shares its name with the engine's Time. The two do not clash, because a name in front of ::
    // is looked up only among types and namespaces, so Time::SetTimeScale still finds the
    // engine's.
    float Time(Animator* a) { return a->GetCurrentAnimatorStateInfo(0).normalizedTime; }

    // The backend's initialiser takes the engine, so the engine must be declared first.
    Engine engine;
    HeadlessBackend backend{engine, kFrame};
    std::shared_ptr<AnimatorController> controller = PersonController();
};

// No frame has run here: the default state and the parameter defaults must be there from the first
// query.
TEST_F(AnimatorTest, StartsInTheDefaultStateWithDefaultParameters) {
    Animator* a = MakeAnimator(controller);
    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle1"));
    EXPECT_FALSE(info.IsName("Run"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Idle1"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_FLOAT_EQ(a->GetFloat("Random"), 0.25f);
    EXPECT_EQ(a->GetInteger("Level"), 3);
    EXPECT_TRUE(a->GetBool("Grounded"));
}

TEST_F(AnimatorTest, ATriggerTakesItsTransitionAndIsUsedUp) {
    Animator* a = MakeAnimator(controller);
    a->SetTrigger("Run");
    EXPECT_EQ(State(a), "Idle1");
    backend.RunFrame();
    EXPECT_EQ(State(a), "Run");
    // The frame that takes a transition does not also advance the new state, so its time is still
    // 0.
    EXPECT_FLOAT_EQ(Time(a), 0.0f);
    a->Play("Idle1");
    // Had the trigger survived its transition, the first of these frames would send the animator
    // back to Run.
    backend.RunFrames(3);
    EXPECT_EQ(State(a), "Idle1");
}

// Dance1 has no way out on Run, so the trigger stays set through five frames and Play. It fires on
// the first frame in Idle1, which has one.
TEST_F(AnimatorTest, ATriggerWithNoTransitionWaitsUntilOneCanTakeIt) {
    Animator* a = MakeAnimator(controller);
    a->Play("Dance1");
    a->SetTrigger("Run");
    backend.RunFrames(5);
    EXPECT_EQ(State(a), "Dance1");
    a->Play("Idle1");
    backend.RunFrame();
    EXPECT_EQ(State(a), "Run");
}

// The same path as the test before, with the trigger withdrawn while it is still waiting.
TEST_F(AnimatorTest, ResetTriggerWithdrawsIt) {
    Animator* a = MakeAnimator(controller);
    a->Play("Dance1");
    a->SetTrigger("Run");
    a->ResetTrigger("Run");
    a->Play("Idle1");
    backend.RunFrames(3);
    EXPECT_EQ(State(a), "Idle1");
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryState) {
    // These sources cover looping states and the one-shot Jump. None has a Push transition of its
    // own, so only the any-state one can explain the move.
    for (const char* from : {"Idle1", "Run", "Jump", "Dance1"}) {
        Animator* a = MakeAnimator(controller);
        a->Play(from);
        a->SetTrigger("Push");
        backend.RunFrame();
        EXPECT_EQ(State(a), "Push") << from;
    }
}

TEST_F(AnimatorTest, AnyStateTransitionBarredFromSelfKeepsPlayingAndItsTriggerWaits) {
    Animator* a = MakeAnimator(controller);
    a->Play("Push", 0, 0.5f);
    a->SetTrigger("Push");
    backend.RunFrame();
    EXPECT_EQ(State(a), "Push");
    // Time moves on from 0.5 by one frame of 0.125 in a state one second long; a restart would
    // show 0.
    EXPECT_FLOAT_EQ(Time(a), 0.625f);
    a->Play("Idle1");
    backend.RunFrame();
    EXPECT_EQ(State(a), "Push");
}

TEST_F(AnimatorTest, ExitTimeTransitionWaitsForTheStateToEnd) {
    Animator* a = MakeAnimator(controller);
    a->SetTrigger("Jump");
    backend.RunFrame();
    ASSERT_EQ(State(a), "Jump");
    // Jump lasts 0.5 s, so a frame adds 0.25. Three frames give 0.75, and the fourth reaches the
    // end and goes to Idle1.
    backend.RunFrames(3);
    EXPECT_EQ(State(a), "Jump");
    EXPECT_FLOAT_EQ(Time(a), 0.75f);
    backend.RunFrame();
    EXPECT_EQ(State(a), "Idle1");
    EXPECT_FLOAT_EQ(Time(a), 0.0f);
}

// Wave loops at double speed (a 0.5 s loop); its way out needs "Grounded" off and is taken only
// as a loop ends, never halfway through one.
TEST_F(AnimatorTest, ExitTimeOnALoopGoesOnlyAtTheEndOfALoop) {
    Animator* a = MakeAnimator(controller);
    a->Play("Wave");
    // Each frame adds 0.125 * 2 = 0.25 loops. The first loop ends at 1.0 while Grounded is still
    // true, so the exit is passed by and playing goes on to 1.25.
    backend.RunFrames(5);
    EXPECT_EQ(State(a), "Wave");
    EXPECT_FLOAT_EQ(Time(a), 1.25f);
    a->SetBool("Grounded", false);
    backend.RunFrames(2);
    EXPECT_EQ(State(a), "Wave");
    EXPECT_FLOAT_EQ(Time(a), 1.75f);
    // This frame reaches 2.0, the next loop end after Grounded went off, and the exit is taken.
    backend.RunFrame();
    EXPECT_EQ(State(a), "Idle1");
}

TEST_F(AnimatorTest, ConditionsOnNumbersMustAllHold) {
    struct Case {
        float random;
        int level;
        bool dances;
    };
    // Greater is strict: 0.5 does not pass a threshold of 0.5, while 0.51 does. The third case
    // fails on the level alone.
    for (const Case& c : {Case{0.9f, 7, true}, Case{0.5f, 7, false}, Case{0.9f, 6, false},
                          Case{0.1f, 0, false}, Case{0.51f, 7, true}}) {
        Animator* a = MakeAnimator(controller);
        a->SetFloat("Random", c.random);
        a->SetInteger("Level", c.level);
        backend.RunFrame();
        EXPECT_EQ(State(a), c.dances ? "Dance1" : "Idle1") << c.random << " " << c.level;
        // Taking a transition uses up triggers only; a number keeps its value.
        EXPECT_FLOAT_EQ(a->GetFloat("Random"), c.random);
    }
}

TEST_F(AnimatorTest, NormalizedTimeCountsLoopsAtEverySpeed) {
    struct Case {
        const char* state;
        float animatorSpeed;
        int frames;
        float expected;
    };
    // The gain per frame is 0.125 * animator speed * state speed / length. For Run at speed 2 that
    // is 0.125 * 2 / 0.5 = 0.5, so three frames give 1.5. Jump with no frames checks that Play
    // alone starts at 0.
    for (const Case& c :
         {Case{"Idle1", 1, 4, 0.5f}, Case{"Run", 1, 10, 2.5f}, Case{"Run", 2, 3, 1.5f},
          Case{"Wave", 1, 4, 1.0f}, Case{"Dance1", 0.5f, 8, 0.25f}, Case{"Jump", 1, 0, 0.0f}}) {
        Animator* a = MakeAnimator(controller);
        a->speed = c.animatorSpeed;
        a->Play(c.state);
        backend.RunFrames(c.frames);
        EXPECT_EQ(State(a), c.state);
        EXPECT_FLOAT_EQ(Time(a), c.expected) << c.state << " x" << c.animatorSpeed;
    }
}

TEST_F(AnimatorTest, APausedGameFreezesTimeAndTransitions) {
    Animator* a = MakeAnimator(controller);
    a->Play("Idle1", 0, 0.25f);
    Time::SetTimeScale(0.0f);
    a->SetTrigger("Run");
    // At time scale 0 frames still run, but the trigger set above has to wait along with the time.
    backend.RunFrames(10);
    EXPECT_EQ(State(a), "Idle1");
    EXPECT_FLOAT_EQ(Time(a), 0.25f);
    Time::SetTimeScale(0.5f);
    backend.RunFrame();
    EXPECT_EQ(State(a), "Run");
    // The frame before this one took the transition and left the time at 0. This one adds 0.125 *
    // 0.5 / 0.5 = 0.125.
    backend.RunFrame();
    EXPECT_FLOAT_EQ(Time(a), 0.125f);
}

// A trigger set while the animator is disabled is kept, and taken on the first frame after it is
// enabled again.
TEST_F(AnimatorTest, ADisabledAnimatorStandsStill) {
    Animator* a = MakeAnimator(controller);
    a->SetEnabled(false);
    a->SetTrigger("Run");
    backend.RunFrames(4);
    EXPECT_EQ(State(a), "Idle1");
    EXPECT_FLOAT_EQ(Time(a), 0.0f);
    a->SetEnabled(true);
    backend.RunFrame();
    EXPECT_EQ(State(a), "Run");
}

TEST_F(AnimatorTest, PlaySetsTheStateAndTime) {
    Animator* a = MakeAnimator(controller);
    a->Play("Run", 0, 0.75f);
    EXPECT_EQ(State(a), "Run");
    EXPECT_FLOAT_EQ(Time(a), 0.75f);
    // Playing the current state without giving a time leaves it where it is. Giving a time sets
    // it, whole loops included, and switching to another state without one starts at 0.
    a->Play("Run");
    EXPECT_FLOAT_EQ(Time(a), 0.75f);
    a->Play("Run", -1, 3.5f);
    EXPECT_FLOAT_EQ(Time(a), 3.5f);
    a->Play("Dance1");
    EXPECT_EQ(State(a), "Dance1");
    EXPECT_FLOAT_EQ(Time(a), 0.0f);
}

// A newcomer played at the leader's time stays in step with it.
TEST_F(AnimatorTest, PlayingAtAnotherAnimatorsTimeKeepsThemInStep) {
    Animator* leader = MakeAnimator(controller);
    leader->Play("Run");
    backend.RunFrames(7);
    Animator* follower = MakeAnimator(controller);
    const AnimatorStateInfo lead = leader->GetCurrentAnimatorStateInfo(0);
    // The full normalized time is passed on, not just its fraction. The leader is at 7 * 0.25 =
    // 1.75, and both reach 3.0 five frames later.
    follower->Play(lead.name, 0, lead.normalizedTime);
    backend.RunFrames(5);
    EXPECT_FLOAT_EQ(Time(follower), Time(leader));
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedOnceAndChangeNothing) {
    Animator* a = MakeAnimator(controller);
    a->Play("Run", 0, 0.5f);
    a->SetFloat("Random", 0.75f);
    struct Case {
        std::function<void()> call;
        const char* logged;
    };
    // Kept as callables so that each runs under a log capture of its own below. For a parameter of
    // the wrong type the message must name the type it really has; getters of unknown names return
    // zero or false.
    const std::vector<Case> cases = {
        {[&] { a->Play("Dance9"); }, "Dance9"},
        {[&] { a->Play("Idle1", 2); }, "layer 2"},
        {[&] { a->SetTrigger("Fly"); }, "Fly"},
        {[&] { a->ResetTrigger("Fly"); }, "Fly"},
        {[&] { a->SetFloat("Speed", 1.0f); }, "Speed"},
        {[&] { a->SetFloat("Run", 1.0f); }, "trigger"},
        {[&] { a->SetTrigger("Random"); }, "float"},
        {[&] { a->SetBool("Level", true); }, "int"},
        {[&] { a->SetInteger("Grounded", 2); }, "bool"},
        {[&] { EXPECT_FLOAT_EQ(a->GetFloat("Nope"), 0.0f); }, "Nope"},
        {[&] { EXPECT_FALSE(a->GetBool("Nope")); }, "Nope"},
        {[&] { EXPECT_EQ(a->GetInteger("Nope"), 0); }, "Nope"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        c.call();
        // Exactly one line per bad call, naming both the culprit and the game object so that the
        // message can be traced.
        EXPECT_EQ(log.Lines().size(), 1u) << c.logged;
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        EXPECT_TRUE(log.Contains("Person")) << c.logged;
    }
    EXPECT_EQ(State(a), "Run");
    EXPECT_FLOAT_EQ(Time(a), 0.5f);
    EXPECT_FLOAT_EQ(a->GetFloat("Random"), 0.75f);
}

TEST_F(AnimatorTest, WithoutAControllerItDoesNothing) {
    Animator* a = MakeAnimator(nullptr);
    LogCapture log;
    // Running frames without a controller is not an error and logs nothing; only the calls that
    // need one do, once each.
    backend.RunFrames(3);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(State(a), "");
    EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(0).IsName(""));
    a->SetTrigger("Run");
    a->Play("Run");
    EXPECT_EQ(log.Count("no controller"), 2);
    EXPECT_EQ(State(a), "");
}

TEST_F(AnimatorTest, FaultsInTheControllerAreLoggedWhenItIsTaken) {
    auto broken = std::make_shared<AnimatorController>();
    broken->states = {{"A", 1.0f, true, 1.0f}, {"B", 1.0f, true, 1.0f}};
    broken->defaultState = "Missing";
    broken->parameters = {{"Go", Type::Trigger}};
    broken->transitions = {On("A", "Nowhere", {Trigger("Go")}), On("Gone", "B", {}),
                           On("A", "B", {Trigger("Went")})};
    // Capturing starts before the animator is made, since the faults are reported when the
    // controller is taken up, not when they are run into.
    LogCapture log;
    Animator* a = MakeAnimator(broken);
    a->SetTrigger("Go");
    backend.RunFrames(3);
    // The missing default falls back to the first state. A stays current although Go is set: the
    // transition to an unknown state is not taken, nor is the one whose condition names an unknown
    // parameter.
    EXPECT_EQ(State(a), "A");
    EXPECT_EQ(log.Count("Missing"), 1);
    EXPECT_EQ(log.Count("Nowhere"), 1);
    EXPECT_EQ(log.Count("Gone"), 1);
    EXPECT_EQ(log.Count("Went"), 1);
    // The four faults are reported once each, not again on every frame.
    EXPECT_EQ(log.Lines().size(), 4u);
}

TEST_F(AnimatorTest, AnotherControllerStartsAfresh) {
    Animator* a = MakeAnimator(controller);
    a->Play("Run", 0, 0.5f);
    a->SetFloat("Random", 0.9f);
    auto other = PersonController();
    other->defaultState = "Dance1";
    // Assigning is enough: the queries below see the new controller with no frame run, and the
    // parameter set earlier is back at its default.
    a->runtimeAnimatorController = other;
    EXPECT_EQ(State(a), "Dance1");
    EXPECT_FLOAT_EQ(Time(a), 0.0f);
    EXPECT_FLOAT_EQ(a->GetFloat("Random"), 0.25f);
}

// Each animator keeps its own state and parameters though they share one controller.
TEST_F(AnimatorTest, AnimatorsSharingAControllerRunApart) {
    Animator* first = MakeAnimator(controller);
    Animator* second = MakeAnimator(controller);
    first->SetTrigger("Run");
    second->SetFloat("Random", 0.8f);
    backend.RunFrame();
    EXPECT_EQ(State(first), "Run");
    // Random at 0.8 passes its condition, but Level is still 3, so the second animator stays put.
    // The first one's trigger does not reach it.
    EXPECT_EQ(State(second), "Idle1");
    EXPECT_FLOAT_EQ(first->GetFloat("Random"), 0.25f);
}

}  // namespace
