/*
 * Checks that a grid keeps its child slots in their cells, first as built and then after each of a
 * table of changes. The fixture puts five slots in a grid on a canvas and runs one frame, so a
 * test starts from a grid that has had its chance to lay them out. The expected places are worked
 * out from the grid's own CellSize, Spacing, HeightFor and CellOffset, so the same check still
 * holds after a change to those values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "shop/SlotGrid.h"
#include "tests/support/UiBuilder.h"

using namespace UiBuilder;

namespace {

// A grid of three columns, 340 canvas units wide, holding five slots on the default screen,
// where a canvas unit is a pixel.
class SlotGridTest : public ::testing::Test {
public:
    SlotGridTest() : backend(engine, 1.0f / 60.0f) {
        Canvas* canvas = MakeCanvas();
        gridRect = MakeElement("grid", canvas->transform(), Rect(10, 100, 340, 0));
        grid = gridRect->gameObject()->AddComponent<SlotGrid>();
        for (int i = 0; i < 5; ++i) AddSlot();
        backend.RunFrame();
    }

    // All slots start with the same rectangle, so only the grid's layout can set them apart. The
    // name takes the child count before the slot is added, which makes the first one "slot 0".
    RectTransform* AddSlot() {
        const std::string name = "slot " + std::to_string(gridRect->transform()->childCount());
        return MakeElement(name, gridRect->transform(), Rect(0, 0, 10, 10));
    }
    RectTransform* Slot(int index) const {
        return gridRect->transform()->GetChild(index)->gameObject()->GetComponent<RectTransform>();
    }

    // Every slot whole in cell i, the rows centred across the grid, the grid as tall as them.
    void ExpectLaidOut() const {
        const int cells = gridRect->transform()->childCount();
        const Rect area = gridRect->ScreenRect();
        EXPECT_EQ(area.height, grid->HeightFor(cells));
        const float rowWidth = 3.0f * grid->CellSize.x + 2.0f * grid->Spacing.x;
        // Half the width the three columns leave over goes on each side: a grid 60 units wider
        // puts every column 30 units further from its left edge.
        const float margin = (area.width - rowWidth) * 0.5f;
        for (int i = 0; i < cells; ++i) {
            SCOPED_TRACE("slot " + std::to_string(i));
            // Slots are matched to cells by sibling order, not by name: once child 0 has moved to
            // index 4, "slot 1" is expected in cell 0.
            const Rect cell = Slot(i)->ScreenRect();
            const Vector2 offset = grid->CellOffset(i);
            EXPECT_EQ(cell.size(), grid->CellSize);
            EXPECT_FLOAT_EQ(cell.xMin(), area.xMin() + margin + offset.x);
            EXPECT_FLOAT_EQ(cell.yMax(), area.yMax() + offset.y);
        }
    }

    // The backend is built on the engine, so the engine must be declared first.
    Engine engine;
    HeadlessBackend backend;
    RectTransform* gridRect = nullptr;
    SlotGrid* grid = nullptr;
};

TEST_F(SlotGridTest, LaysOutEverySlotInItsCell) {
    ExpectLaidOut();
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct GridChange {
    std::string name;
    std::function<void(SlotGridTest&)> change;
};

class SlotGridChangeTest : public SlotGridTest, public ::testing::WithParamInterface<GridChange> {};

// A steady grid leaves its slots alone; whatever moves a slot out of its cell or changes what the
// cells are is laid out again within the frame.
TEST_P(SlotGridChangeTest, LaysOutAgainAfterTheChange) {
    GetParam().change(*this);
    // The check comes after two frames, so a layout that is right after one and drifts in the next
    // fails too.
    backend.RunFrame();
    backend.RunFrame();
    ExpectLaidOut();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Changes, SlotGridChangeTest,
    ::testing::Values(
        GridChange{"SlotAdded", [](SlotGridTest& t) { t.AddSlot(); }},
        GridChange{"FirstSlotRemoved", [](SlotGridTest& t) { Destroy(t.Slot(0)->gameObject()); }},
        GridChange{"LastSlotRemoved", [](SlotGridTest& t) { Destroy(t.Slot(4)->gameObject()); }},
        GridChange{"SlotResized", [](SlotGridTest& t) { t.Slot(2)->SetSizeDelta(Vector2(7, 300)); }},
        GridChange{"SlotAnchoredElsewhere", [](SlotGridTest& t) { t.Slot(1)->SetAnchors(Vector2(1, 0), Vector2(1, 0)); }},
        GridChange{"SlotMoved", [](SlotGridTest& t) { t.Slot(3)->transform()->SetLocalPosition(Vector3(5, 5, 0)); }},
        GridChange{"SlotsReordered", [](SlotGridTest& t) { t.Slot(0)->transform()->SetSiblingIndex(4); }},
        GridChange{"GridWidened", [](SlotGridTest& t) { t.gridRect->SetSizeDelta(Vector2(400, 0)); }},
        GridChange{"CellsEnlarged", [](SlotGridTest& t) { t.grid->CellSize = Vector2(105, 90); }},
        GridChange{"EverySlotRemoved", [](SlotGridTest& t) {
            // Detaching child 0 moves the rest down, so the loop ends at no children; then only
            // the grid's height is left to check.
            while (t.gridRect->transform()->childCount() > 0) {
                t.gridRect->transform()->GetChild(0)->SetParent(nullptr);
            }
        }}),
    [](const ::testing::TestParamInfo<GridChange>& info) { return info.param.name; });
// clang-format on

}  // namespace
