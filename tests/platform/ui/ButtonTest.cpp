/*
 * Drives buttons through a headless backend: pointer events are queued with Press, Move and
 * Release, and take effect when a frame runs. The event system picks the element under the
 * pointer, remembers the button that went down and raises its click on release over the same
 * button, before components update. Click counters owned by the fixture show which button reacted.
 * The tests also cover what may block a press, how listeners are ordered and removed, and
 * listeners that change or destroy their own button.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "tests/support/UiBuilder.h"

using namespace UiBuilder;

namespace {

// The first two points are the centres of the fixture's buttons: play spans x 100 to 200 and y 100
// to 150, so its centre is (150, 125). The third lies outside both.
const Vector2 kOnPlay(150.0f, 125.0f);
const Vector2 kOnShop(150.0f, 225.0f);
const Vector2 kOnNothing(300.0f, 600.0f);

class ButtonTest : public ::testing::Test {
protected:
    // Down at one point, then up at another in a later frame.
    void Gesture(Vector2 down, Vector2 up) {
        backend.Press(down);
        backend.RunFrame();
        backend.Release(up);
        backend.RunFrame();
    }

    // The order matters: the backend needs the engine, the canvas needs both set up, and the
    // counters must be initialised before the buttons that are tied to them.
    Engine engine;
    HeadlessBackend backend{engine, 0.02f};
    Canvas* canvas = MakeCanvas();
    int playClicks = 0;
    int shopClicks = 0;
    Button* play = MakeButton("play", canvas->transform(), Rect(100, 100, 100, 50), playClicks);
    Button* shop = MakeButton("shop", canvas->transform(), Rect(100, 200, 100, 50), shopClicks);
};

// One gesture, with an optional move in a frame of its own between press and release, and the
// number of clicks expected on play.
struct GestureCase {
    const char* name;
    Vector2 down;
    std::optional<Vector2> movedTo;
    Vector2 up;
    int playClicks;
};

TEST_F(ButtonTest, ClicksOnlyWhenReleasedOverTheButtonItWentDownOn) {
    const std::vector<GestureCase> cases = {
        {"down and up over it", kOnPlay, std::nullopt, kOnPlay, 1},
        {"released elsewhere", kOnPlay, std::nullopt, kOnNothing, 0},
        {"went down elsewhere", kOnNothing, std::nullopt, kOnPlay, 0},
        {"went down on another button", kOnShop, std::nullopt, kOnPlay, 0},
        {"slid off and back while held", kOnPlay, kOnNothing, kOnPlay, 1},
    };
    for (const GestureCase& c : cases) {
        playClicks = shopClicks = 0;
        backend.Press(c.down);
        backend.RunFrame();
        if (c.movedTo) {
            backend.Move(*c.movedTo);
            backend.RunFrame();
        }
        backend.Release(c.up);
        // The extra frames would reveal a click raised late or more than once.
        backend.RunFrames(3);
        EXPECT_EQ(playClicks, c.playClicks) << c.name;
        EXPECT_EQ(shopClicks, 0) << c.name;
    }
}

TEST_F(ButtonTest, PressAndReleaseBetweenTwoFramesClickOnce) {
    // Both events arrive before any frame runs, so neither may overwrite the other. The second
    // frame shows that the click is not repeated.
    backend.Press(kOnPlay);
    backend.Release(kOnPlay);
    backend.RunFrames(2);
    EXPECT_EQ(playClicks, 1);
}

// Notes in every frame whether that frame's press went to the interface.
class PressWatcher : public Component {
public:
    void Update() override { seen.push_back(EventSystem::pressWentToInterface()); }
    std::vector<bool> seen;
};

// A click that hides its own button still tells the rest of the frame where the press went.
TEST_F(ButtonTest, APressOnAButtonItsClickHidStillWentToTheInterface) {
    // The listener holds its own copy of this reference, so it does not depend on the local
    // variable.
    const Ref<GameObject> panel = play->gameObject();
    play->onClick.AddPersistentListener([panel] { panel->SetActive(false); });
    auto* watcher = GameObject::Create("watcher")->AddComponent<PressWatcher>();
    backend.RunFrame();
    backend.Press(kOnPlay);
    backend.Release(kOnPlay);
    backend.RunFrame();
    backend.Tap(kOnNothing);
    backend.RunFrame();
    EXPECT_EQ(playClicks, 1);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(kOnPlay));
    // The first entry precedes any press and the second is the frame whose click hid the panel.
    // The other three come from the tap on empty space and the last frame. The check above shows
    // that asking for the button's position now finds nothing, so the answer must have been
    // recorded at the press.
    EXPECT_EQ(watcher->seen, (std::vector<bool>{false, true, false, false, false}));
}

TEST_F(ButtonTest, ClickReachesComponentsInTheSameFrame) {
    struct Watcher : Component {
        int* clicks = nullptr;
        int seenInUpdate = -1;
        // Overwritten in each update, so after the gesture it holds the count seen in the release
        // frame. A click raised after the updates would leave it at 0.
        void Update() override { seenInUpdate = *clicks; }
    };
    Watcher* watcher = GameObject::Create("watcher")->AddComponent<Watcher>();
    watcher->clicks = &playClicks;
    Gesture(kOnPlay, kOnPlay);
    EXPECT_EQ(watcher->seenInUpdate, 1);
}

TEST_F(ButtonTest, IsPressedFromDownUntilUp) {
    EXPECT_FALSE(play->isPressed());
    backend.Press(kOnPlay);
    backend.RunFrame();
    EXPECT_TRUE(play->isPressed());
    EXPECT_FALSE(shop->isPressed());
    EXPECT_EQ(EventSystem::pressedButton(), play);
    backend.Move(kOnNothing);
    backend.RunFrame();
    // Sliding off does not end the press; only the release does.
    EXPECT_TRUE(play->isPressed());
    backend.Release(kOnNothing);
    backend.RunFrame();
    EXPECT_FALSE(play->isPressed());
    EXPECT_EQ(EventSystem::pressedButton(), nullptr);
}

TEST_F(ButtonTest, NotInteractableSwallowsThePressWithoutClicking) {
    int backdropClicks = 0;
    Button* backdrop =
        MakeButton("backdrop", canvas->transform(), Rect(0, 0, 360, 720), backdropClicks);
    // Placed behind the other elements but covering the whole canvas, so it would collect the
    // click if the disabled button let the press through.
    backdrop->transform()->SetAsFirstSibling();
    play->SetInteractable(false);
    backend.Press(kOnPlay);
    backend.RunFrame();
    EXPECT_FALSE(play->isPressed());
    EXPECT_EQ(EventSystem::ButtonAt(kOnPlay), play);
    backend.Release(kOnPlay);
    backend.RunFrame();
    EXPECT_EQ(playClicks, 0);
    EXPECT_EQ(backdropClicks, 0);

    play->SetInteractable(true);
    Gesture(kOnPlay, kOnPlay);
    EXPECT_EQ(playClicks, 1);
}

TEST_F(ButtonTest, TurningInteractableOffWhileHeldCancelsTheClick) {
    backend.Press(kOnPlay);
    backend.RunFrame();
    play->SetInteractable(false);
    // Checked without running a frame: the press is dropped as soon as the button is disabled.
    EXPECT_FALSE(play->isPressed());
    backend.Release(kOnPlay);
    backend.RunFrame();
    EXPECT_EQ(playClicks, 0);
}

TEST_F(ButtonTest, AGraphicDrawnOverTheButtonBlocksItUnlessItLetsHitsThrough) {
    // Created last, so it is drawn over both buttons.
    Image* cover = MakeImage("cover", canvas->transform(), Rect(0, 0, 360, 720));
    Gesture(kOnPlay, kOnPlay);
    EXPECT_EQ(playClicks, 0);

    cover->SetRaycastTarget(false);
    Gesture(kOnPlay, kOnPlay);
    EXPECT_EQ(playClicks, 1);
}

TEST_F(ButtonTest, AHitOnAChildGraphicGoesToTheNearestLiveButtonAbove) {
    int outerClicks = 0;
    RectTransform* outer = MakeElement("outer", canvas->transform(), Rect(200, 400, 150, 100));
    outer->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++outerClicks; });
    int innerClicks = 0;
    Button* inner = MakeButton("inner", outer->transform(), Rect(10, 10, 60, 40), innerClicks);
    RectTransform* caption = MakeElement("caption", inner->transform(), Rect(5, 5, 50, 30));
    caption->gameObject()->AddComponent<Text>()->SetText("GO");
    // Positions add up through the parents: the inner button starts at (210, 410) and the caption
    // at (215, 415), so this point is inside the caption, the inner button and the outer one.
    const Vector2 onCaption(220.0f, 420.0f);

    Gesture(onCaption, onCaption);
    EXPECT_EQ(innerClicks, 1);
    EXPECT_EQ(outerClicks, 0);

    // The caption still takes the hit, but the search upwards now skips the disabled inner button
    // and reaches the outer one.
    inner->SetEnabled(false);
    Gesture(onCaption, onCaption);
    EXPECT_EQ(innerClicks, 1);
    EXPECT_EQ(outerClicks, 1);
}

TEST_F(ButtonTest, ListenersAddedAtRunTimeFireInOrderAndRemoveAllListenersClearsThem) {
    std::vector<std::string> calls;
    shop->onClick.AddPersistentListener([&] { calls.push_back("scene"); });
    shop->onClick.AddListener([&] { calls.push_back("first"); });
    shop->onClick.AddListener([&] { calls.push_back("second"); });
    Gesture(kOnShop, kOnShop);
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "first", "second"}));
    EXPECT_EQ(shopClicks, 1);

    calls.clear();
    shop->onClick.RemoveAllListeners();
    // Only the persistent listener remains. The fixture's own counter was a run-time listener, so
    // it is gone too and shopClicks stays at 1.
    EXPECT_EQ(shop->onClick.listenerCount(), 1u);
    Gesture(kOnShop, kOnShop);
    EXPECT_EQ(calls, (std::vector<std::string>{"scene"}));
    EXPECT_EQ(shopClicks, 1);
}

TEST_F(ButtonTest, InvokeRaisesAClickWithoutThePointer) {
    play->onClick.Invoke();
    play->onClick.Invoke();
    EXPECT_EQ(playClicks, 2);
    EXPECT_EQ(shopClicks, 0);
}

TEST_F(ButtonTest, AListenerMayRewireOrDestroyItsButtonDuringTheClick) {
    std::vector<std::string> calls;
    play->onClick.RemoveAllListeners();
    play->onClick.AddListener([&] {
        calls.push_back("rewire");
        play->onClick.RemoveAllListeners();
        play->onClick.AddListener([&] { calls.push_back("rewired"); });
    });
    play->onClick.AddListener([&] { calls.push_back("later"); });
    play->onClick.Invoke();
    // An invocation works through the listeners present when it began: "later" still runs although
    // it was just removed, and "rewired" waits for the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"rewire", "later"}));
    calls.clear();
    play->onClick.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"rewired"}));

    shop->onClick.AddListener([&] { Destroy(shop->gameObject()); });
    Gesture(kOnShop, kOnShop);
    EXPECT_EQ(shopClicks, 1);
    // Aims at the same coordinates without touching the shop pointer, whose object has been
    // destroyed.
    Gesture(kOnShop, kOnShop);
    EXPECT_EQ(shopClicks, 1);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(kOnShop));
}

TEST_F(ButtonTest, AnEmptyListenerIsRefusedWithALogLine) {
    LogCapture log;
    play->onClick.AddListener(nullptr);
    // The one listener counted is the fixture's click counter.
    EXPECT_EQ(play->onClick.listenerCount(), 1u);
    EXPECT_TRUE(log.Contains("empty click listener"));
    Gesture(kOnPlay, kOnPlay);
    EXPECT_EQ(playClicks, 1);
}

TEST(ButtonEngineTest, EveryNewEngineHandlesThePointerAfresh) {
    // The second round repeats the first in the same process, so state kept outside the engine
    // would show up here.
    for (int round = 0; round < 2; ++round) {
        Engine engine;
        HeadlessBackend backend{engine, 0.02f};
        EXPECT_EQ(EventSystem::pressedButton(), nullptr);
        int clicks = 0;
        MakeButton("play", MakeCanvas()->transform(), Rect(100, 100, 100, 50), clicks);
        backend.Press(kOnPlay);
        backend.RunFrame();
        backend.Release(kOnPlay);
        backend.RunFrame();
        EXPECT_EQ(clicks, 1) << "round " << round;
        // Left held, so the next engine must not inherit the press.
        backend.Press(kOnPlay);
        backend.RunFrame();
    }
}

}  // namespace
