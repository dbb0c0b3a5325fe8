// The root canvases are kept from call to call and found again only when the hierarchy changed:
// these are the changes such a kept list must not miss.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "tests/support/UiBuilder.h"

using namespace UiBuilder;

namespace {

using Canvases = std::vector<Canvas*>;

// Runs a change from inside a component's Update, as game code would.
class Doer : public Component {
public:
    // Set by a test before it runs a frame; while it is empty, Update does nothing.
    std::function<void()> act;
    void Update() override {
        // The exchange empties act before calling it, so a change runs in one frame only and is
        // not repeated by later ones.
        if (act) std::exchange(act, nullptr)();
    }
};

// Three root canvases created in a row, so their order is hud, menu, popup until a test changes
// the hierarchy.
class RootCanvasRegistryTest : public ::testing::Test {
protected:
    // Returns a list of its own, so a result taken in the middle of an update can be compared
    // after the frame.
    Canvases Roots() const { return Canvas::RootCanvasesInDrawOrder(); }

    Engine engine;
    HeadlessBackend backend{engine, 1.0f / 60.0f};
    Canvas* hud = MakeCanvas("hud");
    Canvas* menu = MakeCanvas("menu");
    Canvas* popup = MakeCanvas("popup");
};

TEST_F(RootCanvasRegistryTest, FollowsEnablingAndActivating) {
    ASSERT_EQ(Roots(), (Canvases{hud, menu, popup}));
    menu->SetEnabled(false);
    EXPECT_EQ(Roots(), (Canvases{hud, popup}));
    hud->gameObject()->SetActive(false);
    EXPECT_EQ(Roots(), (Canvases{popup}));
    menu->SetEnabled(true);
    hud->gameObject()->SetActive(true);
    // Both return to their old places rather than to the end, since the order follows the
    // hierarchy and not the time of enabling.
    EXPECT_EQ(Roots(), (Canvases{hud, menu, popup}));
}

TEST_F(RootCanvasRegistryTest, ACanvasMovedUnderAnotherStopsBeingARootAndComesBack) {
    popup->transform()->SetParent(hud->transform());
    EXPECT_EQ(Roots(), (Canvases{hud, menu}));
    // A nested canvas stays hidden under a turned-off parent canvas too.
    hud->SetEnabled(false);
    EXPECT_EQ(Roots(), (Canvases{menu}));
    hud->SetEnabled(true);
    popup->transform()->SetParent(nullptr);
    // Leaving its parent makes the popup a root again, placed after the others.
    EXPECT_EQ(Roots(), (Canvases{hud, menu, popup}));
    // Under a plain object placed first it draws first.
    GameObject* holder = GameObject::Create("holder");
    holder->transform()->SetAsFirstSibling();
    popup->transform()->SetParent(holder->transform());
    EXPECT_EQ(Roots(), (Canvases{popup, hud, menu}));
}

TEST_F(RootCanvasRegistryTest, ACanvasDestroyedInsideAnUpdateIsGoneAtOnce) {
    Canvases seenInUpdate;
    auto* doer = GameObject::Create("doer")->AddComponent<Doer>();
    doer->act = [&] {
        Destroy(menu->gameObject());
        // Asked right after Destroy, in the same update, so the list may not wait for the end of
        // the frame to drop the canvas.
        seenInUpdate = Roots();
    };
    backend.RunFrame();
    EXPECT_EQ(seenInUpdate, (Canvases{hud, popup}));
    EXPECT_EQ(Roots(), (Canvases{hud, popup}));
    EXPECT_EQ(FindObjectsOfType<Canvas>(), (Canvases{hud, popup}));
}

TEST_F(RootCanvasRegistryTest, ACanvasAddedAndRemovedInOneFrameLeavesNoTrace) {
    auto* doer = GameObject::Create("doer")->AddComponent<Doer>();
    Canvas* brief = nullptr;
    Canvases whileThere;
    doer->act = [&] {
        brief = MakeCanvas("brief");
        whileThere = Roots();
        // Destroys only the canvas component and leaves its object in the hierarchy, so the list
        // has to notice a lost component as well as a lost object.
        Destroy(brief);
    };
    backend.RunFrame();
    // Asking in between matters: it makes the list take the brief canvas in, which it then has to
    // let go.
    EXPECT_EQ(whileThere, (Canvases{hud, menu, popup, brief}));
    EXPECT_EQ(Roots(), (Canvases{hud, menu, popup}));
    // A second frame shows that the canvas does not come back after the frame that removed it.
    backend.RunFrame();
    EXPECT_EQ(Roots(), (Canvases{hud, menu, popup}));
    EXPECT_EQ(FindObjectsOfType<Canvas>(), (Canvases{hud, menu, popup}));
}

TEST(RootCanvasRegistry, ANewEngineStartsWithoutTheLastOnesCanvases) {
    {
        // The inner scope ends this engine before the second one starts. The list is read once
        // while the old canvas exists, so that there is something that could be carried over.
        Engine first;
        MakeCanvas("old");
        ASSERT_EQ(Canvas::RootCanvasesInDrawOrder().size(), 1u);
    }
    Engine second;
    EXPECT_TRUE(Canvas::RootCanvasesInDrawOrder().empty());
}

}  // namespace
