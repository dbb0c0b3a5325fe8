/*
 * Pins down when components wake, start, update and die, and in which order. Most tests build
 * objects that write their lifecycle calls into a shared journal, run frames through a headless
 * backend, and compare the journal with the expected lines. Others follow objects through weak
 * references, to tell the moment of destruction from the moment memory is freed. A randomised test
 * compares the frame passes with a plain walk of the hierarchy, and death tests check that nothing
 * can be freed in the middle of a frame. Tests clear the journal after their setup when they care
 * only about what follows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"
#include "platform/engine/internal/WorldRunner.h"

namespace {

// Global so that components can reach it without being handed a pointer. It outlives each test, so
// the fixture empties it in SetUp.
std::vector<std::string> journal;

// Writes every lifecycle call it gets into the journal, tagged with its object's name.
class Probe : public Component {
public:
    void Awake() override {
        Note("Awake");
        // Counts the probe itself as well, so 2 means that the partner already existed when this
        // one woke.
        sawPartnerInAwake = FindObjectsOfType<Probe>().size();
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    std::size_t sawPartnerInAwake = 0;

private:
    // Reads the owner's name on each call, so the object must still be readable in OnDisable and
    // OnDestroy.
    void Note(const char* what) { journal.push_back(gameObject()->name() + "." + what); }
};

// Inside a template's or a scene's build function the new probe's Awake is held back until the
// build is done; elsewhere it comes without waiting for a frame.
GameObject* MakeProbe(const std::string& name, Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->AddComponent<Probe>();
    return o;
}

// The object the build function returns is the one Instantiate hands to its caller.
Template ParentAndChild() {
    return Template("pair", [] {
        GameObject* parent = MakeProbe("parent");
        MakeProbe("child", parent->transform());
        return parent;
    });
}

class LifecycleTest : public ::testing::Test {
protected:
    // Runs before each test body, so a journal always starts empty whatever the test before left
    // in it.
    void SetUp() override { journal.clear(); }
    Engine engine;
    // Holds on to the engine, so it must be declared after it: members are built in order and
    // destroyed in reverse.
    HeadlessBackend backend{engine, 0.02f};
};

TEST_F(LifecycleTest, InstantiateAwakesWholeHierarchyBeforeEnablingAndReturning) {
    GameObject* root = Instantiate(ParentAndChild(), Vector3(1, 2, 3), Quaternion::identity());
    // Two full passes, not one object after the other: the parent is not enabled until the child
    // has woken as well.
    const std::vector<std::string> expected = {"parent.Awake", "child.Awake", "parent.OnEnable",
                                               "child.OnEnable"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(root->transform()->position(), Vector3(1, 2, 3));
    // Both probes exist when the first one awakes.
    EXPECT_EQ(root->GetComponent<Probe>()->sawPartnerInAwake, 2u);
}

// A template that puts its pieces into a level already standing, out of the order it makes
// them, and one beside it: they wake in the hierarchy's order, the level's pieces first.
TEST_F(LifecycleTest, InstantiateAwakesInHierarchyOrderWhateverTheOrderOfMaking) {
    Transform* level = GameObject::Create("level")->transform();
    GameObject::Create("ground", level);
    Instantiate(Template("pieces", [level] {
        GameObject* late = MakeProbe("late", level);
        GameObject* holder = GameObject::Create("holder", level);
        holder->transform()->SetSiblingIndex(1);
        MakeProbe("deep", holder->transform());
        GameObject* early = MakeProbe("early", level);
        // The level's children now stand as early, ground, holder, late, though they were made as
        // ground, late, holder, early. Waking must follow the first order.
        early->transform()->SetSiblingIndex(0);
        MakeProbe("early child", early->transform());
        // No parent, so it becomes a root of its own, made after the level, and wakes last.
        MakeProbe("loose");
        // The returned piece need not be the top of what was built; here it is one of several
        // under the level.
        return late;
    }));
    // Five probes were built, and all of them wake before any is enabled, so the first five lines
    // are the Awakes.
    const std::vector<std::string> awakes(journal.begin(), journal.begin() + 5);
    const std::vector<std::string> expected = {"early.Awake", "early child.Awake", "deep.Awake",
                                               "late.Awake", "loose.Awake"};
    EXPECT_EQ(awakes, expected);
}

TEST_F(LifecycleTest, StartComesBeforeTheFirstUpdateAndOnlyOnce) {
    Instantiate(ParentAndChild());
    // Drops the Awake and OnEnable lines, leaving only what the frames add.
    journal.clear();
    backend.RunFrames(2);
    // Each pass goes through all objects before the next pass begins, and Start appears in the
    // first frame alone.
    const std::vector<std::string> expected = {
        "parent.Start",      "child.Start",      "parent.Update", "child.Update",
        "parent.LateUpdate", "child.LateUpdate", "parent.Update", "child.Update",
        "parent.LateUpdate", "child.LateUpdate"};
    EXPECT_EQ(journal, expected);
}

// Components that wait to start, disabled or on an inactive object, start in the first frame
// after they go live, before their first Update, and frames in between start nothing.
TEST_F(LifecycleTest, WaitingComponentsStartInTheFrameAfterTheyGoLive) {
    GameObject* hidden = MakeProbe("hidden");
    hidden->SetActive(false);
    GameObject* disabled = MakeProbe("disabled");
    disabled->GetComponent<Probe>()->SetEnabled(false);
    // Empties the journal after the change, so calls the change itself sets off, such as OnEnable,
    // are not counted. Running three frames shows that Start does not come back.
    auto framesAfter = [&](const std::function<void()>& change) {
        change();
        journal.clear();
        backend.RunFrames(3);
        return journal;
    };
    // Neither probe is live yet, so whole frames pass without a single call.
    EXPECT_EQ(framesAfter([] {}), std::vector<std::string>{});
    const std::vector<std::string> enabled =
        framesAfter([&] { disabled->GetComponent<Probe>()->SetEnabled(true); });
    // Guards the range below, which takes three lines from the start.
    ASSERT_GE(enabled.size(), 3u);
    EXPECT_EQ(
        std::vector<std::string>(enabled.begin(), enabled.begin() + 3),
        (std::vector<std::string>{"disabled.Start", "disabled.Update", "disabled.LateUpdate"}));
    EXPECT_EQ(std::count(enabled.begin(), enabled.end(), "disabled.Start"), 1);
    const std::vector<std::string> shown = framesAfter([&] { hidden->SetActive(true); });
    ASSERT_GE(shown.size(), 3u);
    // The hidden probe was made first and so comes first in the pass. The other one started
    // earlier and goes straight to its Update.
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 3),
              (std::vector<std::string>{"hidden.Start", "hidden.Update", "disabled.Update"}));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "hidden.Start"), 1);
}

TEST_F(LifecycleTest, SceneLoadBuildsEverythingBeforeAnyAwake) {
    engine.scenes().SetSceneList({{"two probes", [] {
                                       MakeProbe("first");
                                       MakeProbe("second");
                                   }}});
    // The engine's own call loads at once, with no frame needed; the scene manager's waits for the
    // end of a frame.
    ASSERT_TRUE(engine.LoadScene(0));
    EXPECT_EQ(journal.front(), "first.Awake");
    // Holds for the first probe too, which shows that waking began only after the whole scene was
    // built.
    for (Probe* p : FindObjectsOfType<Probe>()) EXPECT_EQ(p->sawPartnerInAwake, 2u);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "two probes");
}

TEST_F(LifecycleTest, AwakeWaitsForAnInactiveObjectToBeActivated) {
    GameObject* panel = Instantiate(Template("panel", [] {
        GameObject* o = MakeProbe("panel");
        // Switched off while still being built, so it is inactive by the time the batch would
        // wake.
        o->SetActive(false);
        return o;
    }));
    EXPECT_TRUE(journal.empty());
    // A frame going by must not wake it either; only activation does.
    backend.RunFrame();
    EXPECT_TRUE(journal.empty());
    panel->SetActive(true);
    // Both calls come inside SetActive, before any frame runs.
    EXPECT_EQ(journal, (std::vector<std::string>{"panel.Awake", "panel.OnEnable"}));
    panel->SetActive(false);
    EXPECT_EQ(journal.back(), "panel.OnDisable");
}

TEST_F(LifecycleTest, DestroyTakesEffectAtOnceAndFreesAtTheEndOfTheFrame) {
    GameObject* root = Instantiate(ParentAndChild());
    GameObject* child = root->transform()->GetChild(0)->gameObject();
    // Reads as empty from the moment its object is destroyed, although the memory lives on. The
    // raw pointer beside it is what the test uses to look at the remains.
    Ref<GameObject> childRef = child;
    backend.RunFrame();
    journal.clear();

    Destroy(child);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(root->transform()->childCount(), 0);
    EXPECT_EQ(FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(journal, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
    // Still readable on this call stack: its memory lives until the frame ends.
    EXPECT_EQ(child->name(), "child");
    // Destroying it again does nothing: no second OnDisable or OnDestroy, so the journal stays at
    // two lines.
    Destroy(child);
    EXPECT_EQ(journal.size(), 2u);

    // Still counts the destroyed child, whose memory goes at the end of the next frame; hence one
    // less afterwards.
    const std::size_t before = engine.world().ObjectCount();
    backend.RunFrame();
    EXPECT_EQ(engine.world().ObjectCount(), before - 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "child.Update"), 0);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren) {
    GameObject* root = Instantiate(ParentAndChild());
    // Watches the child's component, which nobody destroys directly: it has to go down with the
    // parent.
    Ref<Probe> childProbe = root->transform()->GetChild(0)->GetComponent<Probe>();
    Destroy(root);
    EXPECT_FALSE(childProbe);
    backend.RunFrame();
    // Parent and child are both freed, not just detached.
    EXPECT_EQ(engine.world().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObjectAlone) {
    GameObject* o = MakeProbe("solo");
    Ref<Probe> probe = o->GetComponent<Probe>();
    // Takes away one component, not the object that owns it.
    Destroy(probe.Get());
    EXPECT_FALSE(probe);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    backend.RunFrame();
    // The list itself shrinks when the frame ends; the one component left is not a Probe.
    EXPECT_EQ(o->Components().size(), 1u);
}

TEST_F(LifecycleTest, LoadSceneHappensAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    engine.scenes().SetSceneList(
        {{"a", [] { MakeProbe("fromA"); }}, {"b", [] { MakeProbe("fromB"); }}});
    engine.LoadScene(0);
    GameObject* keeper = MakeProbe("keeper");
    // Without this the keeper would go with the first scene, as fromA does.
    DontDestroyOnLoad(keeper);
    Ref<GameObject> fromA = engine.world().Find("fromA");
    ASSERT_TRUE(fromA);

    // Only a request: the old scene's object and index stay as they are until the frame is over.
    SceneManager::LoadScene(1);
    EXPECT_TRUE(fromA);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
    backend.RunFrame();
    EXPECT_FALSE(fromA);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_NE(engine.world().Find("keeper"), nullptr);
    EXPECT_NE(engine.world().Find("fromB"), nullptr);
}

TEST_F(LifecycleTest, LoadSceneOutsideTheListIsRefused) {
    engine.scenes().SetSceneList({{"only", [] {}}});
    engine.LoadScene(0);
    // Must be in place before the request, so that the refusal is caught whenever it is logged.
    LogCapture log;
    SceneManager::LoadScene(5);
    backend.RunFrame();
    EXPECT_TRUE(log.Contains("no scene 5"));
    // A refused load leaves the current scene standing.
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
}

TEST_F(LifecycleTest, UpdateRunsInHierarchyOrderAndFollowsSiblingChanges) {
    GameObject* parent = MakeProbe("parent");
    MakeProbe("a", parent->transform());
    GameObject* b = MakeProbe("b", parent->transform());
    backend.RunFrame();
    // Puts b before a, against the order they were made in. The frame before this had already run
    // them as a, b, so an order kept from then would show up here.
    b->transform()->SetAsFirstSibling();
    journal.clear();
    backend.RunFrame();
    std::vector<std::string> updates;
    // Start and LateUpdate lines are dropped, leaving the order of one pass.
    for (auto& line : journal) {
        if (line.ends_with(".Update")) updates.push_back(line);
    }
    EXPECT_EQ(updates, (std::vector<std::string>{"parent.Update", "b.Update", "a.Update"}));
}

// A game base class that declares the frame calls, and a class that only inherits them.
class Steered : public Component {
public:
    void FixedUpdate() override { journal.push_back("FixedUpdate"); }
    void Update() override { journal.push_back("Update"); }
};
// Declares no call itself, so whatever it receives comes through its base.
class Follower : public Steered {};
class OnlyLate : public Component {
public:
    void LateUpdate() override { journal.push_back("LateUpdate"); }
};

TEST_F(LifecycleTest, EachFramePassCallsTheClassesThatDeclareItOrInheritIt) {
    // The base class has these calls as virtuals of its own, but that does not count as declaring
    // them; otherwise every component would be in every pass.
    EXPECT_EQ(FrameCalls::Of<Component>(), 0);
    EXPECT_EQ(FrameCalls::Of<Transform>(), 0);
    // The result is a set of bits, one for each pass, joined with or.
    EXPECT_EQ(FrameCalls::Of<Follower>(), FrameCalls::Fixed | FrameCalls::Update);
    EXPECT_EQ(FrameCalls::Of<OnlyLate>(), FrameCalls::Late);
    GameObject* object = GameObject::Create("object");
    object->AddComponent<Follower>();
    object->AddComponent<OnlyLate>();
    // One physics step of 0.02 s in the frame: one FixedUpdate.
    backend.RunFrame();
    journal.clear();
    backend.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"FixedUpdate", "Update", "LateUpdate"}));
}

// Notes each Update and LateUpdate it gets, in the order the frame passes call them.
std::vector<const Component*> updated;
// Each pass has its own list, so a mistake in one cannot be hidden by the other.
std::vector<const Component*> lateUpdated;
class Ticker : public Component {
public:
    void Update() override { updated.push_back(this); }
};
// Inherits Update as well, so a live one is expected in both lists.
class LateTicker : public Ticker {
public:
    void LateUpdate() override { lateUpdated.push_back(this); }
};
// Belongs to no pass. It sits among the others to check that the passes skip it without losing
// their place.
class Still : public Component {};

// What a walk of the whole hierarchy finds that a pass should call, in the pass's order.
template <class T>
void WalkInHierarchyOrder(const Transform& t, std::vector<const Component*>& out) {
    // An object's own components come first, in their order, and its children follow by sibling
    // index. The cast accepts derived classes, so a LateTicker also counts as a Ticker.
    for (const auto& c : t.gameObject()->Components()) {
        if (dynamic_cast<const T*>(c.get()) && c->isActiveAndEnabled()) out.push_back(c.get());
    }
    for (int i = 0; i < t.childCount(); ++i) WalkInHierarchyOrder<T>(*t.GetChild(i), out);
}
// Starts from each root of the current world in turn. It is slow but simple, and keeps nothing
// between calls that could go stale.
template <class T>
std::vector<const Component*> ExpectedOrder() {
    std::vector<const Component*> out;
    for (const Transform* root : World::Current().Roots()) WalkInHierarchyOrder<T>(*root, out);
    return out;
}

// Builds, moves, reorders, hides and destroys at random, a few changes between frames, and
// checks after each frame that the passes called what a walk of the whole hierarchy finds, in
// its order, however little of the order each change laid out again.
TEST_F(LifecycleTest, FramePassesFollowEveryChangeOfTheHierarchyInItsOrder) {
    // A fixed seed, so a failing frame comes up again at the same number when the test is rerun
    // with the same build.
    std::mt19937 random(23);
    // Gives 0 to n - 1. It must not be called with 0, since n - 1 would wrap round to the largest
    // value.
    auto pick = [&random](std::size_t n) {
        return static_cast<std::size_t>(
            std::uniform_int_distribution<std::size_t>(0, n - 1)(random));
    };
    std::vector<Ref<GameObject>> made;
    // Drops references to destroyed objects first, including those that went with a parent. Gives
    // null when none are left.
    auto anyLive = [&]() -> GameObject* {
        std::erase_if(made, [](const Ref<GameObject>& o) { return !o; });
        return made.empty() ? nullptr : made[pick(made.size())].Get();
    };
    // Nothing stops an object from getting several components, even of one class, so their order
    // within the object is tested too.
    auto addSomething = [&](GameObject& o) {
        switch (pick(3)) {
            case 0:
                o.AddComponent<Ticker>();
                break;
            case 1:
                o.AddComponent<LateTicker>();
                break;
            default:
                o.AddComponent<Still>();
                break;
        }
    };
    for (int frame = 0; frame < 300; ++frame) {
        // Between 0 and 5 changes. A frame with none checks that an untouched order still holds.
        for (std::size_t change = pick(6); change > 0; --change) {
            // The two picks are independent: they can be the same object, or one can lie below the
            // other.
            GameObject* a = anyLive();
            GameObject* b = anyLive();
            // With nothing alive, creating an object is the one change possible; this is also how
            // the world gets started.
            switch (a && b ? pick(9) : 0) {
                case 0: {
                    // Three times in four it goes under a, otherwise it becomes a root.
                    GameObject* o =
                        GameObject::Create("o", a && pick(4) ? a->transform() : nullptr);
                    addSomething(*o);
                    made.push_back(o);
                    break;
                }
                case 1:
                    addSomething(*a);
                    break;
                case 2:
                    // One time in five it becomes a root.
                    a->transform()->SetParent(pick(5) ? b->transform() : nullptr);
                    break;
                case 3:
                    // The index can lie past the last sibling.
                    a->transform()->SetSiblingIndex(static_cast<int>(pick(4)));
                    break;
                case 4:
                    // Held back until more than 20 are known, so that the hierarchy can grow to a
                    // useful size. Children go with the object.
                    if (made.size() > 20) Destroy(a);
                    break;
                case 5:
                    // Removes the component alone; its object and its children remain.
                    if (auto* ticker = a->GetComponent<Ticker>()) Destroy(ticker);
                    break;
                case 6:
                    // Flips the object's own flag, whatever its parents are set to.
                    a->SetActive(!a->activeSelf());
                    break;
                case 7:
                    if (auto* ticker = a->GetComponent<Ticker>())
                        ticker->SetEnabled(!ticker->enabled());
                    break;
                default: {
                    // A template built under a live object wakes as one batch.
                    Transform* under = a->transform();
                    // Only the top is remembered; the child below it is reached by later changes
                    // only through the top.
                    made.push_back(
                        Instantiate(Template("pair",
                                             [&] {
                                                 GameObject* top = GameObject::Create("top");
                                                 top->AddComponent<LateTicker>();
                                                 GameObject::Create("below", top->transform())
                                                     ->AddComponent<Ticker>();
                                                 return top;
                                             }),
                                    under));
                    break;
                }
            }
        }
        // Emptied just before the frame, so the lists hold the calls of this frame alone.
        updated.clear();
        lateUpdated.clear();
        backend.RunFrame();
        // Walking after the frame is fair because these components change nothing while they run.
        // An assert stops at the first wrong frame, where the cause is closest.
        ASSERT_EQ(updated, ExpectedOrder<Ticker>()) << "frame " << frame;
        ASSERT_EQ(lateUpdated, ExpectedOrder<LateTicker>()) << "frame " << frame;
    }
}

TEST_F(LifecycleTest, FindsReturnLiveActiveObjectsInCreationOrder) {
    GameObject* first = MakeProbe("first");
    GameObject* second = MakeProbe("second");
    GameObject* third = MakeProbe("third");
    for (GameObject* o : {first, second, third}) o->SetTag("Coin");
    // Moves it to the front of the hierarchy, which must not affect the result: finds go by
    // creation and not by place.
    third->transform()->SetAsFirstSibling();
    second->SetActive(false);
    auto coins = FindGameObjectsWithTag("Coin");
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_EQ(coins[0], first);
    EXPECT_EQ(coins[1], third);
    Destroy(first);
    // The first is destroyed and the second inactive, so the third is the only one left to find.
    EXPECT_EQ(FindObjectOfType<Probe>()->gameObject(), third);
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    class Spawner : public Component {
    public:
        void Update() override {
            // Made in the middle of the Update pass: it wakes at once but must not join the pass
            // already running.
            if (!spawned) MakeProbe("late");
            spawned = true;
        }
        // Keeps the second frame from making another probe, which would add lines to the journal.
        bool spawned = false;
    };
    GameObject::Create("spawner")->AddComponent<Spawner>();
    backend.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    backend.RunFrame();
    EXPECT_EQ(journal[2], "late.Start");
    EXPECT_EQ(journal[3], "late.Update");
}

// Runs a call from inside the Update pass.
class MidFrame : public Component {
public:
    std::function<void()> call;
    void Update() override {
        // Takes the function out before running it, so it runs once even if the component is
        // updated again.
        if (call) std::exchange(call, nullptr)();
    }
};

struct MidFrameFree {
    const char* name;
    // Gets the engine as an argument because the table of cases is built before any fixture, and
    // so any engine, exists.
    std::function<void(Engine& engine)> call;
};

// Takes its engine and backend from the lifecycle fixture. Googletest runs suites whose names end
// in DeathTest ahead of the others.
class MidFrameFreeDeathTest : public LifecycleTest,
                              public ::testing::WithParamInterface<MidFrameFree> {};

TEST_P(MidFrameFreeDeathTest, FreeingInsideAPhaseAssertsInDebugBuilds) {
#ifdef NDEBUG
    // With NDEBUG the assert is gone, so nothing would die and the test could only fail.
    GTEST_SKIP() << "the check is an assert, compiled into debug builds only";
#else
    // The child process starts the test program afresh and runs this test up to the death
    // statement, instead of carrying on from a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    engine.scenes().SetSceneList({{"one", [] { MakeProbe("scenery"); }}});
    engine.LoadScene(0);
    auto* midFrame = GameObject::Create("caller")->AddComponent<MidFrame>();
    // Only stored here; it runs when the frame reaches the Update pass, inside the statement that
    // is expected to die.
    midFrame->call = [this] { GetParam().call(engine); };
    // The frame runs in the child process, which must end with this text in its error output. The
    // parent's engine does not run it.
    EXPECT_DEATH(backend.RunFrame(), "freed mid-frame only at the end of the frame");
#endif
}

// Two ways to free in mid-frame: calling the runner's free directly, and loading a scene at once,
// which clears the old one. The names become part of the test names, so they must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Calls, MidFrameFreeDeathTest,
    ::testing::Values(MidFrameFree{"FreeDestroyed", [](Engine& e) { e.runner().FreeDestroyed(); }},
                      MidFrameFree{"SceneLoadedAtOnce", [](Engine& e) { e.LoadScene(0); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
